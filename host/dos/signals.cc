// Signal handlers that only set flags, and what the program does about them.
#include "host/dos/signals.h"

#include <cerrno>
#include <cstring>
#include <vector>

namespace dos {
namespace {

volatile sig_atomic_t g_break = 0;
volatile sig_atomic_t g_ending = 0;   // the ending signal that came first, or 0
volatile sig_atomic_t g_stop = 0;     // the stop signal not yet obeyed, or 0
volatile sig_atomic_t g_repaint = 0;
// The handlers of before are back: each of ours still in place acts as the default action
// it stands for. The exit sequence puts them back just before the end, where a system call
// for each of some sixty signals would be a third of all the calls a short run makes.
volatile sig_atomic_t g_defaults_back = 0;

// The signal's default action in place; the action before into *old unless it is null.
// Safe in a signal handler.
void SetDefaultAction(int signal, struct sigaction* old) {
  struct sigaction dfl;
  memset(&dfl, 0, sizeof dfl);
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(signal, &dfl, old);
}

// The default action, taken from inside the handler: the signal, blocked while the handler
// runs, is delivered as soon as it returns.
void TakeDefault(int signal) {
  int saved_errno = errno;
  SetDefaultAction(signal, nullptr);
  raise(signal);
  errno = saved_errno;
}

void OnInterrupt(int signal) {
  if (g_defaults_back) return TakeDefault(signal);
  g_break = 1;
}

void OnEnding(int signal) {
  if (g_defaults_back) return TakeDefault(signal);
  if (g_ending == 0) g_ending = signal;
}

// A fault the program itself raised (a bad access, a failed check) cannot wait: the
// handler was reset on entry, so returning repeats the fault and the default action ends
// the process. The same signal sent from outside waits like any other ending signal.
void OnFault(int signal, siginfo_t* info, void*) {
  if (g_defaults_back) return TakeDefault(signal);
  if (info != nullptr && info->si_code <= 0 && g_ending == 0) g_ending = signal;
}

void OnStopSignal(int signal) {
  if (g_defaults_back) return TakeDefault(signal);
  g_stop = signal;
}

void OnRepaint(int signal) {
  if (g_defaults_back) return TakeDefault(signal);
  g_repaint = 1;
}

enum class Role { kBreak, kTerminate, kEnding, kFault, kStop, kRepaint, kIgnore };

struct Handled {
  int signal;
  Role role;
};

std::vector<Handled> MakeWanted() {
  std::vector<Handled> wanted = {
      {SIGINT, Role::kBreak},      {SIGTERM, Role::kTerminate}, {SIGHUP, Role::kTerminate},
      {SIGQUIT, Role::kEnding},    {SIGUSR1, Role::kEnding},    {SIGUSR2, Role::kEnding},
      {SIGALRM, Role::kEnding},    {SIGVTALRM, Role::kEnding},  {SIGPROF, Role::kEnding},
      {SIGIO, Role::kEnding},      {SIGXCPU, Role::kEnding},
#ifdef SIGPWR
      {SIGPWR, Role::kEnding},
#endif
#ifdef SIGSTKFLT
      {SIGSTKFLT, Role::kEnding},
#endif
      {SIGSEGV, Role::kFault},     {SIGBUS, Role::kFault},      {SIGFPE, Role::kFault},
      {SIGILL, Role::kFault},      {SIGABRT, Role::kFault},     {SIGTRAP, Role::kFault},
      {SIGSYS, Role::kFault},
      {SIGTSTP, Role::kStop},      {SIGTTIN, Role::kStop},      {SIGTTOU, Role::kStop},
      {SIGCONT, Role::kRepaint},   {SIGWINCH, Role::kRepaint},
      // A file size limit is a full disk, not a crash; a closed pipe is a failed write.
      {SIGXFSZ, Role::kIgnore},    {SIGPIPE, Role::kIgnore},
  };
  for (int s = SIGRTMIN; s <= SIGRTMAX; ++s) wanted.push_back({s, Role::kEnding});
  return wanted;
}

const std::vector<Handled>& Wanted() {
  static const std::vector<Handled>* wanted = new std::vector<Handled>(MakeWanted());
  return *wanted;
}

struct Saved {
  int signal;
  Role role;
  struct sigaction action;
  bool put_back;  // the action of before set again, not stood in for by ours
};
std::vector<Saved> g_saved;
bool g_installed = false;
void (*g_give_back)() = nullptr;
void (*g_take_again)() = nullptr;

bool WasDefault(const struct sigaction& action) {
  return (action.sa_flags & SA_SIGINFO) == 0 && action.sa_handler == SIG_DFL;
}

void Install(const Handled& h) {
  struct sigaction action;
  memset(&action, 0, sizeof action);
  sigemptyset(&action.sa_mask);  // no SA_RESTART: a blocking call sees EINTR
  switch (h.role) {
    case Role::kBreak: action.sa_handler = OnInterrupt; break;
    case Role::kTerminate:
    case Role::kEnding: action.sa_handler = OnEnding; break;
    case Role::kFault:
      action.sa_sigaction = OnFault;
      action.sa_flags = static_cast<int>(SA_SIGINFO | SA_RESETHAND);
      break;
    case Role::kStop: action.sa_handler = OnStopSignal; break;
    case Role::kRepaint: action.sa_handler = OnRepaint; break;
    case Role::kIgnore: action.sa_handler = SIG_IGN; break;
  }
  Saved saved;
  saved.signal = h.signal;
  saved.role = h.role;
  saved.put_back = false;
  // One call takes the handler and hands back the one before (signals are blocked while
  // they are installed, so none sees the swap undone below).
  if (sigaction(h.signal, &action, &saved.action) != 0) return;
  // A signal the parent set to be ignored stays ignored (nohup, background jobs), apart
  // from those the program has always taken; a fault another handler watches (a
  // sanitizer) is left to it.
  bool always = h.role == Role::kBreak || h.role == Role::kTerminate || h.role == Role::kIgnore;
  bool was_default = WasDefault(saved.action);
  bool was_ignored = (saved.action.sa_flags & SA_SIGINFO) == 0 && saved.action.sa_handler == SIG_IGN;
  if ((!always && was_ignored) || (h.role == Role::kFault && !was_default)) {
    sigaction(h.signal, &saved.action, nullptr);
    return;
  }
  g_saved.push_back(saved);
}

void Unblock(int signal, sigset_t* old) {
  sigset_t one;
  sigemptyset(&one);
  sigaddset(&one, signal);
  sigprocmask(SIG_UNBLOCK, &one, old);
}

}  // namespace

void InstallHandlers() {
  if (g_installed) return;
  sigset_t all, old;
  sigfillset(&all);
  sigprocmask(SIG_BLOCK, &all, &old);
  if (g_saved.empty()) {
    for (const Handled& h : Wanted()) Install(h);
  } else {
    // Taken again after RestoreHandlers: ours are still in place but for those put back.
    std::vector<Saved> saved;
    saved.swap(g_saved);
    for (const Saved& s : saved) {
      if (s.put_back) Install({s.signal, s.role});
      else g_saved.push_back(s);
    }
  }
  g_defaults_back = 0;
  sigprocmask(SIG_SETMASK, &old, nullptr);
  g_installed = true;
}

void RestoreHandlers() {
  if (!g_installed) return;
  // A default action of before is stood in for by our handler; any other action is set
  // again. A closed pipe or a file size limit stays a failed write to the end: the report
  // that may follow is no death by SIGPIPE.
  for (Saved& saved : g_saved) {
    if (saved.role == Role::kIgnore || WasDefault(saved.action)) continue;
    sigaction(saved.signal, &saved.action, nullptr);
    saved.put_back = true;
  }
  g_defaults_back = 1;
  g_installed = false;
}

bool BreakPending() { return g_break != 0; }
void ClearBreak() { g_break = 0; }
bool TerminatePending() { return g_ending != 0; }

void EndByPendingSignal() {
  int signal = g_ending;
  if (signal == 0 || signal == SIGTERM || signal == SIGHUP) return;
  SetDefaultAction(signal, nullptr);
  Unblock(signal, nullptr);
  raise(signal);
}

bool StopPending() { return g_stop != 0; }

void OnStop(void (*give_back)(), void (*take_again)()) {
  g_give_back = give_back;
  g_take_again = take_again;
}

bool ObeyStop() {
  int signal = g_stop;
  if (signal == 0) return false;
  g_stop = 0;
  if (g_give_back) g_give_back();
  // The signal's default action, which stops the process, until SIGCONT.
  struct sigaction ours;
  SetDefaultAction(signal, &ours);
  sigset_t old;
  Unblock(signal, &old);
  raise(signal);
  sigprocmask(SIG_SETMASK, &old, nullptr);
  sigaction(signal, &ours, nullptr);
  g_repaint = 1;
  if (g_take_again) g_take_again();
  return true;
}

bool TakeRepaint() {
  if (g_repaint == 0) return false;
  g_repaint = 0;
  return true;
}

bool RepaintPending() { return g_repaint != 0; }

sigset_t HandledSignals() {
  sigset_t set;
  sigemptyset(&set);
  for (const Handled& h : Wanted())
    if (h.role != Role::kIgnore && h.role != Role::kFault) sigaddset(&set, h.signal);
  return set;
}

}  // namespace dos
