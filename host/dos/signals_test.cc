/*
 * Raises real signals in child processes and judges the handlers by how each child ends. Under
 * EXPECT_EXIT a child either leaves with 7 when the flags read as expected, or must die by the
 * signal itself, so that reaching the _exit after it is the failure. The two stop cases fork by
 * hand, since the parent has to see the child stopped, wake it with SIGCONT and then collect its
 * exit code. The last case only reads a signal set and needs no child.
 */
#include "host/dos/signals.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <vector>

namespace {

// Each case runs in a child of its own: handlers and pending flags stay there.
TEST(SignalsDeathTest, EndingSignalsEndByThemselvesOnceEverythingIsBack) {
  const int ending[] = {SIGQUIT, SIGUSR1, SIGUSR2, SIGALRM, SIGVTALRM, SIGPROF, SIGIO,
                        SIGXCPU, SIGRTMIN, SIGRTMAX};
  for (int sig : ending) {
    EXPECT_EXIT(
        {
          dos::InstallHandlers();
          raise(sig);  // only a flag: the program goes on
          if (!dos::TerminatePending()) _exit(1);
          dos::RestoreHandlers();
          dos::EndByPendingSignal();
          _exit(2);
        },
        testing::KilledBySignal(sig), "")
        << sig;
  }
}

// The raise leaves the ending flag set and EndByPendingSignal returns at once for these two, so
// the child lives to read TerminatePending, which RestoreHandlers does not clear.
TEST(SignalsDeathTest, TermAndHupAreLeftToTheExitCode) {
  for (int sig : {SIGTERM, SIGHUP}) {
    EXPECT_EXIT(
        {
          dos::InstallHandlers();
          raise(sig);
          dos::RestoreHandlers();
          dos::EndByPendingSignal();  // does nothing: the run time ends with 255
          _exit(dos::TerminatePending() ? 7 : 1);
        },
        testing::ExitedWithCode(7), "")
        << sig;
  }
}

TEST(SignalsDeathTest, AfterRestoreEachSignalHasItsActionOfBefore) {
  std::vector<int> signals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGRTMIN, SIGRTMAX};
  // A fault, where no other handler (a sanitizer's) watches it.
  struct sigaction fault;
  // A null new action only reads the current one. Install leaves a fault signal that already has a
  // handler alone, so death by SIGSEGV could not be counted on there.
  if (sigaction(SIGSEGV, nullptr, &fault) == 0 && (fault.sa_flags & SA_SIGINFO) == 0 &&
      fault.sa_handler == SIG_DFL)
    signals.push_back(SIGSEGV);
  for (int sig : signals) {
    // Our handler is still in place after RestoreHandlers: it sets SIG_DFL and raises again, and
    // the signal, blocked until the handler returns, kills the child before _exit(1).
    EXPECT_EXIT(
        {
          dos::InstallHandlers();
          dos::RestoreHandlers();
          raise(sig);
          _exit(1);
        },
        testing::KilledBySignal(sig), "")
        << sig;
  }
  // Ignored before: ignored again; taken again: a flag again.
  EXPECT_EXIT(
      {
        signal(SIGINT, SIG_IGN);
        dos::InstallHandlers();
        dos::RestoreHandlers();
        raise(SIGINT);
        if (dos::BreakPending()) _exit(1);
        dos::InstallHandlers();
        raise(SIGINT);
        raise(SIGUSR1);
        _exit(dos::BreakPending() && dos::TerminatePending() ? 7 : 2);
      },
      testing::ExitedWithCode(7), "");
  // Once the defaults are back, OnRepaint takes the default action instead of setting its flag.
  EXPECT_EXIT(
      {
        dos::InstallHandlers();
        dos::RestoreHandlers();
        raise(SIGWINCH);  // its default: nothing
        _exit(dos::TakeRepaint() ? 1 : 7);
      },
      testing::ExitedWithCode(7), "");
}

TEST(Signals, AfterRestoreAStopSignalStops) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setpgid(0, 0);
    dos::InstallHandlers();
    dos::RestoreHandlers();
    raise(SIGTSTP);
    _exit(dos::StopPending() ? 1 : 7);
  }
  int status = 0;
  // WUNTRACED makes waitpid return for a child that has stopped; without it the wait would go on
  // until the child ended.
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 7) << status;
}

// Install sets the ignored action back for a signal of this role, so the raise reaches no handler
// and sets no flag.
TEST(SignalsDeathTest, SignalIgnoredAtStartStaysIgnored) {
  EXPECT_EXIT(
      {
        signal(SIGUSR1, SIG_IGN);
        dos::InstallHandlers();
        raise(SIGUSR1);
        _exit(dos::TerminatePending() ? 1 : 7);
      },
      testing::ExitedWithCode(7), "");
}

TEST(SignalsDeathTest, RepaintAskedOnceBySigwinch) {
  EXPECT_EXIT(
      {
        dos::InstallHandlers();
        bool before = dos::TakeRepaint();
        raise(SIGWINCH);
        bool first = dos::TakeRepaint();
        bool second = dos::TakeRepaint();
        _exit(!before && first && !second ? 7 : 1);
      },
      testing::ExitedWithCode(7), "");
}

// The order the stop took: the terminal given back, stopped, taken again, a repaint asked.
char g_steps[8];
int g_step = 0;
void GiveBack() { g_steps[g_step++] = 'g'; }
void TakeAgain() { g_steps[g_step++] = 't'; }

TEST(Signals, StopGivesTheTerminalBackStopsAndTakesItAgainAfterSigcont) {
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    setpgid(0, 0);  // a job of its own, as a shell starts it, so the stop is not discarded
    dos::InstallHandlers();
    dos::OnStop(GiveBack, TakeAgain);
    raise(SIGTSTP);
    // The raise only set a flag, so neither callback may have run yet; exit code 1 means this
    // check failed, 2 that a later one did.
    if (!dos::StopPending() || g_step != 0) _exit(1);
    bool stopped = dos::ObeyStop();
    bool repaint = dos::TakeRepaint();
    _exit(stopped && repaint && !dos::StopPending() && g_step == 2 && g_steps[0] == 'g' &&
                  g_steps[1] == 't'
              ? 7
              : 2);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, WUNTRACED), child);
  ASSERT_TRUE(WIFSTOPPED(status)) << status;
  EXPECT_EQ(WSTOPSIG(status), SIGTSTP);
  kill(child, SIGCONT);
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status)) << status;
  EXPECT_EQ(WEXITSTATUS(status), 7);
}

TEST(Signals, WaitsLetInEveryHandledSignal) {
  sigset_t set = dos::HandledSignals();
  for (int sig : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGUSR1, SIGTSTP, SIGTTIN, SIGTTOU, SIGCONT,
                  SIGWINCH, SIGRTMIN})
    EXPECT_EQ(sigismember(&set, sig), 1) << sig;
  EXPECT_EQ(sigismember(&set, SIGPIPE), 0);
}

}  // namespace
