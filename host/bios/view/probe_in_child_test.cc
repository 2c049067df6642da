#include "host/bios/view/probe_in_child.h"

#include <stdio.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include <gtest/gtest.h>

namespace bios {
namespace {

bool Succeeds() { return true; }
bool Fails() { return false; }
bool Crashes() {
  volatile int* nowhere = nullptr;
  *nowhere = 1;
  return true;
}
bool Aborts() { abort(); }
bool Hangs() {
  for (;;) pause();
}
bool ExitsWithoutVerdict() { exit(0); }
bool WritesToItsOutput() {
  printf("noise\n");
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

TEST(ProbeInChildTest, AHangIsCutAtTheTimeLimit) {
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(SucceedsInChild(Hangs, 200));
  EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
}

}  // namespace
}  // namespace bios
