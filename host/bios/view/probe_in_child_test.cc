/*
 * Runs SucceedsInChild with steps that return, crash, abort, exit, print or hang, and checks the
 * verdict, the silence on standard output and the time limit. One test forks a second process to
 * play the program, kills it in mid-wait and watches through /proc whether the probe's child goes
 * too.
 */
#include "host/bios/view/probe_in_child.h"

#include <signal.h>
#include <stdio.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

namespace bios {
namespace {

bool Succeeds() { return true; }
bool Fails() { return false; }
bool Crashes() {
  // volatile keeps the compiler from dropping the write through null.
  volatile int* nowhere = nullptr;
  *nowhere = 1;
  return true;
}
bool Aborts() { abort(); }
bool Hangs() {
  for (;;) pause();
}
bool ExitsWithoutVerdict() { _exit(0); }
bool WritesToItsOutput() {
  printf("noise\n");
  // Without the flush the text would be lost in the buffer at _exit, and the test would pass even
  // if output were not redirected.
  fflush(stdout);
  return true;
}

TEST(ProbeInChildTest, OnlyAStepThatReturnsTrueSucceeds) {
  const struct {
    const char* what;
    bool (*attempt)();
    bool verdict;
  } cases[] = {
      {"returns true", Succeeds, true},
      {"returns false", Fails, false},
      {"crashes", Crashes, false},
      {"aborts", Aborts, false},
      {"exits without a verdict", ExitsWithoutVerdict, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SucceedsInChild(c.attempt, kProbeTimeLimitMs), c.verdict) << c.what;
}

TEST(ProbeInChildTest, TheChildWritesNothingToTheProgramsOutput) {
  testing::internal::CaptureStdout();
  EXPECT_TRUE(SucceedsInChild(WritesToItsOutput, kProbeTimeLimitMs));
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "");
}

// An attempt takes no argument, so the pipe's write end reaches it through this global, inherited
// across both forks.
int g_report_pid = -1;
bool HangsAfterTellingItsPid() {
  const pid_t me = getpid();
  if (write(g_report_pid, &me, sizeof me) != sizeof me) return false;
  for (;;) pause();
}

// Whether the process is still there: neither gone nor a zombie waiting to be reaped.
bool Alive(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string line;
  if (!std::getline(stat, line)) return false;
  // The name in parentheses may itself hold spaces or a ')', so the last ')' is the one to count
  // from: in "12 (a) b) S 1" the state S stands two characters after it.
  const size_t end = line.rfind(')');
  return end != std::string::npos && end + 2 < line.size() && line[end + 2] != 'Z';
}

TEST(ProbeInChildTest, TheChildEndsWithTheProgram) {
  int report[2];
  ASSERT_EQ(pipe(report), 0);
  g_report_pid = report[1];
  const pid_t program = fork();
  ASSERT_GE(program, 0);
  if (program == 0) {
    SucceedsInChild(HangsAfterTellingItsPid, 60000);
    _exit(0);
  }
  pid_t child = 0;
  // Blocks until the grandchild has sent its pid; by then RunChild has already asked for the
  // parent-death signal, so the kill below cannot come too early.
  ASSERT_EQ(read(report[0], &child, sizeof child), static_cast<ssize_t>(sizeof child));
  close(report[0]);
  close(report[1]);
  kill(program, SIGKILL);  // killed while it waits for the verdict
  waitpid(program, nullptr, 0);
  // The grandchild is not this process's child and cannot be waited for, so it is polled: 1000
  // turns of 10 ms, about 10 seconds at most.
  for (int i = 0; i < 1000 && Alive(child); ++i) usleep(10000);
  EXPECT_FALSE(Alive(child));
}

TEST(ProbeInChildTest, AHangIsCutAtTheTimeLimit) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(SucceedsInChild(Hangs, 200));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
}

}  // namespace
}  // namespace bios
