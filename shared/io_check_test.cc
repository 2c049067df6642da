// The one exit sequence, reached from a layer below the run time.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "host/dos/dos.h"
#include "host/graph/graph.h"
#include "shared/runtime.h"

namespace {

std::string g_output_path;

// Just before the end: what reached standard output, on standard error for the test.
void TellOutput(int) {
  char bytes[64] = {};
  const int file = open(g_output_path.c_str(), O_RDONLY);
  const ssize_t got = file < 0 ? -1 : read(file, bytes, sizeof bytes - 1);
  const std::string told = "output: [" + std::string(bytes, got > 0 ? size_t(got) : 0) + "]\n";
  ssize_t ignored = write(2, told.data(), told.size());
  (void)ignored;
}

TEST(ExitSequence, ALayerBelowTheRunTimeEndsThroughIt) {
  // Drawing without graphics ends the program; what waited for standard output is written.
  g_output_path = std::string(getenv("TMPDIR") ? getenv("TMPDIR") : "/tmp") + "/halt_output";
  EXPECT_EXIT(
      {
        const int file = open(g_output_path.c_str(), O_RDWR | O_CREAT | O_TRUNC, 0600);
        dup2(file, 1);
        rt::InitRunTime();
        rt::Write(rt::Output(), "waiting");  // a file: kept in the buffer until the end
        dos::SetExitHookForTesting(TellOutput);
        graph::SetBkColor(1);
      },
      testing::ExitedWithCode(rt::kExitGraphicsNotInitialized),
      "^graphics not initialized\noutput: \\[waiting\\]\n$");
  unlink(g_output_path.c_str());
}

}  // namespace
