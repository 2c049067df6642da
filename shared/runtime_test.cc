/*
 * Runs the text-file calls on a temporary drive and compares what they read, or the bytes they
 * leave on the disk, with exact expectations. Failures go through one pending result that all
 * files share: IOResult looks at it, TakeIOResult also clears it, and until then text operations
 * do nothing. A test therefore takes an expected failure before a step that has to work. The last
 * two tests cover the exit at a failed check and the form of the call-site code.
 */
#include "shared/runtime.h"

#include <signal.h>
#include <sys/resource.h>

#include <gtest/gtest.h>

#include "testing/temp_drive.h"
#include "testing/test_hooks.h"

namespace {

class RunTimeTest : public ::testing::Test {
 protected:
  void OpenWith(const std::string& bytes) {
    drive_.Put("in.txt", bytes);
    rt::BindName(file_, "in.txt");
    rt::OpenForReading(file_);
    // A failed ASSERT returns from this helper alone; the test that called it goes on.
    ASSERT_EQ(rt::IOResult(), 0);
  }

  CleanIOResult clean_;
  TempDrive drive_;
  rt::TextFile file_;
};

TEST_F(RunTimeTest, ReadIntegerLeavesTheEndingCharacter) {
  OpenWith("12 34\r\nx");
  // The blank behind 12 ends the number but is not consumed, so the next ReadLine begins with it.
  EXPECT_EQ(rt::ReadInteger(file_), 12);
  EXPECT_EQ(rt::ReadLine(file_), " 34");
  rt::SkipToNextLine(file_);
  EXPECT_EQ(rt::ReadLine(file_), "x");
}

TEST_F(RunTimeTest, LinesEndAtCrAndStopAtCtrlZ) {
  // The literal is split behind \x1a because the "a" of "after" would otherwise be read as another
  // hex digit.
  OpenWith("one\r\ntwo\rthree\nstill\r\n\x1a" "after");
  std::vector<std::string> lines;
  for (int i = 0; i < 5; ++i) {
    lines.push_back(rt::ReadLine(file_));
    rt::SkipToNextLine(file_);
  }
  // A lone CR ends a line, a lone LF is ordinary text. The last two reads both meet the Ctrl-Z,
  // which stays in place, and so does the ReadInteger below, which gives 0 without a failure.
  EXPECT_EQ(lines, (std::vector<std::string>{"one", "two", "three\nstill", "", ""}));
  EXPECT_EQ(rt::ReadInteger(file_), 0);
  EXPECT_EQ(rt::IOResult(), 0);
}

TEST_F(RunTimeTest, LongLineWaitsForTheNextRead) {
  OpenWith(std::string(300, 'a') + "\r\n7\r\n");
  // A line cut by max_length loses nothing: the other 45 of the 300 characters wait, and only
  // SkipToNextLine passes the line end.
  EXPECT_EQ(rt::ReadLine(file_, 255).size(), 255u);
  EXPECT_EQ(rt::ReadLine(file_, 255), std::string(45, 'a'));
  rt::SkipToNextLine(file_);
  EXPECT_EQ(rt::ReadInteger(file_), 7);
}

TEST_F(RunTimeTest, LinesAcrossManyBufferFills) {
  std::string text;
  for (int i = 0; i < 20000; ++i) text += "line " + std::to_string(i) + "\r\n";
  OpenWith(text);
  for (int i = 0; i < 20000; ++i) {
    ASSERT_EQ(rt::ReadLine(file_), "line " + std::to_string(i));
    rt::SkipToNextLine(file_);
  }
  EXPECT_EQ(rt::ReadLine(file_), "");
}

TEST_F(RunTimeTest, FailureStopsLaterOperationsUntilChecked) {
  OpenWith("x 5");
  EXPECT_EQ(rt::ReadInteger(file_), 0);
  EXPECT_EQ(rt::ReadInteger(file_), 0);  // would be 5 without the pending failure
  EXPECT_EQ(rt::TakeIOResult(), 106);
  // The bad token "x" was consumed when it failed, so reading resumes behind it.
  EXPECT_EQ(rt::ReadInteger(file_), 5);
}

TEST_F(RunTimeTest, OpenErrors) {
  rt::BindName(file_, "missing.txt");
  rt::OpenForReading(file_);
  EXPECT_EQ(rt::TakeIOResult(), 2);
  EXPECT_EQ(file_.mode(), rt::FileMode::kClosed);
  // The failed open left the file closed, hence 103 (not open) here.
  rt::Close(file_);
  EXPECT_EQ(rt::TakeIOResult(), 103);
  rt::BindName(file_, "nodir\\x.txt");
  rt::Create(file_);
  EXPECT_EQ(rt::TakeIOResult(), 3);
  rt::BindName(file_, "missing.txt");
  rt::OpenForAppending(file_);
  EXPECT_EQ(rt::TakeIOResult(), 2);
  // Opening for appending does not create a file that is missing.
  EXPECT_FALSE(drive_.Exists("missing.txt"));
}

TEST_F(RunTimeTest, WritesItemsAndLineEnds) {
  rt::BindName(file_, "out.txt");
  rt::Create(file_);
  rt::Write(file_, "ab", int32_t{-12}, int32_t{7}, 'z');
  rt::WriteLine(file_, 'q', "long");
  rt::WriteLine(file_, int32_t{0});
  rt::WriteLine(file_, "day", '-', int32_t{-5}, std::string_view("/x"), std::string("!"));
  rt::WriteLine(file_);
  rt::Write(file_, 'e', "nd");
  // The text is still in the buffer until the close flushes it, so the file can be compared only
  // afterwards.
  rt::Close(file_);
  EXPECT_EQ(rt::IOResult(), 0);
  EXPECT_EQ(drive_.Get("out.txt"), "ab-127zqlong\r\n0\r\nday--5/x!\r\n\r\nend");
}

TEST_F(RunTimeTest, BoundNameIsCutAt79Characters) {
  rt::BindName(file_, std::string(100, 'n'));
  EXPECT_EQ(file_.name().size(), 79u);
}

class AppendTest : public RunTimeTest {
 protected:
  // One whole append of "X", returning the resulting bytes. BindName and TakeIOResult let the same
  // file_ serve case after case, even when one of them failed.
  std::string AppendX(const std::string& before) {
    drive_.Put("f.txt", before);
    rt::BindName(file_, "f.txt");
    rt::OpenForAppending(file_);
    rt::Write(file_, "X");
    rt::Close(file_);
    EXPECT_EQ(rt::TakeIOResult(), 0);
    return drive_.Get("f.txt");
  }
};

TEST_F(AppendTest, CtrlZInTheLast128BytesIsCut) {
  // 130 bytes with the Ctrl-Z at offset 1, one byte before the last 128, so it counts as text and
  // stays. In the last case below it stands at 200 of 205 bytes, within reach, and is cut together
  // with the tail.
  const std::string far_back = "a\x1a" + std::string(128, 'b');
  const std::pair<std::string, std::string> cases[] = {
      {"", "X"},
      {"text\r\n", "text\r\nX"},
      {"text\r\n\x1a", "text\r\nX"},
      {"te\x1axt\x1a\r\n", "teX"},
      {far_back, far_back + "X"},
      {std::string(200, 'c') + "\x1a" + "tail", std::string(200, 'c') + "X"},
  };
  for (const auto& [before, after] : cases) {
    SCOPED_TRACE(before.size());
    EXPECT_EQ(AppendX(before), after);
  }
}

TEST_F(AppendTest, ReadOnlyFileIsAccessDenied) {
  drive_.Put("f.txt", "keep");
  drive_.MakeReadOnly("f.txt");
  rt::BindName(file_, "f.txt");
  rt::OpenForAppending(file_);
  // Taking the failure here is what lets Create run at all; with it pending, Create would return
  // at once.
  EXPECT_EQ(rt::TakeIOResult(), 5);
  rt::Create(file_);
  EXPECT_EQ(rt::TakeIOResult(), 5);
  EXPECT_EQ(drive_.Get("f.txt"), "keep");
}

// A file size limit plays a full disk: the append fails with 101 and the file is put back,
// the bytes behind the Ctrl-Z included, which the append cut before it wrote.
TEST_F(AppendTest, DiskFullLeavesTheFileAsItWas) {
  // Writing past the limit raises SIGXFSZ, which ends the process by default; ignored, it lets the
  // write fail with an error instead.
  signal(SIGXFSZ, SIG_IGN);
  const std::string before = std::string(1000, 'r') + "\r\n\x1a" "end";  // Ctrl-Z at 1002
  // The new text is 102 bytes from offset 1002, so it would end at 1104 and every limit stops it.
  // The old length is 1006: the limits lie above it, at it, between it and the Ctrl-Z, at the
  // Ctrl-Z and below.
  for (rlim_t limit : {rlim_t{1010}, rlim_t{1007}, rlim_t{1006}, rlim_t{1004}, rlim_t{1002},
                       rlim_t{1001}}) {
    SCOPED_TRACE(limit);
    drive_.Put("f.txt", before);
    struct rlimit saved;
    getrlimit(RLIMIT_FSIZE, &saved);
    struct rlimit small = saved;
    // Only the soft limit is lowered, so the process may raise it again.
    small.rlim_cur = limit;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    rt::BindName(file_, "f.txt");
    rt::OpenForAppending(file_);
    rt::WriteLine(file_, std::string(100, 'n'));
    rt::Close(file_);
    int error = rt::TakeIOResult();
    // Restored before anything is checked, so that the next Put and the test's own output are not
    // limited.
    setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(error, 101);
    std::string after = drive_.Get("f.txt");
    // With 1004, for example, the Ctrl-Z and the "e" fit back in; with 1002 and 1001 nothing does,
    // and 1002 bytes remain because the limit stops writes but does not shorten a file.
    if (limit >= before.size()) {
      EXPECT_EQ(after, before);
    } else {
      // A limit below the old length keeps the cut bytes from going back past it: the data
      // before the Ctrl-Z stays, and nothing else.
      EXPECT_EQ(after, before.substr(0, limit > 1002 ? limit : 1002));
    }
  }
}

// A file whose failures come back: the check passes over them, every text operation does
// nothing until the failure is taken, and the run time goes on afterwards.
TEST_F(RunTimeTest, AKeptFilesFailurePassesTheCheckUntilTaken) {
  struct Case {
    const char* what;
    const char* bytes;  // nullptr: no such file
    int error;
  };
  // In the second case ReadLine takes "m" and ReadInteger then meets "1x", which gives 106. In the
  // first the open itself fails, and the reads leave its 2 in place.
  const Case cases[] = {{"no such file", nullptr, 2},
                        {"a month that is no number", "m\r\n1x\r\n", 106}};
  // Opened before the failures; its unread line shows at the end that the blocked reads consumed
  // nothing.
  OpenWith("other\r\n");
  for (const Case& c : cases) {
    rt::TextFile kept;
    rt::KeepFailures(kept);
    if (c.bytes) drive_.Put("kept.txt", c.bytes);
    rt::BindName(kept, c.bytes ? "kept.txt" : "missing.txt");
    rt::OpenForReading(kept);
    rt::IOCheck();
    rt::ReadLine(kept);
    rt::SkipToNextLine(kept);
    rt::ReadInteger(kept);
    rt::IOCheck();
    EXPECT_EQ(rt::IOResult(), c.error) << c.what;
    EXPECT_EQ(rt::ReadLine(file_), "") << c.what;  // nothing is done until it is taken
    EXPECT_EQ(rt::TakeIOResult(), c.error) << c.what;
    rt::Close(kept);
    rt::TakeIOResult();  // closing a file the failed open left closed: 103
  }
  EXPECT_EQ(rt::ReadLine(file_), "other");
}

TEST_F(RunTimeTest, AnotherFilesFailureStillEndsAtTheCheck) {
  // The block runs in a child process, and the pattern is matched against its error output.
  // KeepFailures holds for the file it was given, so the failure of file_ still ends the program,
  // with the error number as exit code.
  EXPECT_EXIT(
      {
        rt::TextFile kept;
        rt::KeepFailures(kept);
        rt::ReportOnErrorOutput();
        rt::BindName(file_, "missing.txt");
        rt::OpenForReading(file_);
        rt::IOCheck();
      },
      testing::ExitedWithCode(2), "Runtime error 002 at");
}

TEST(ReportLocationTest, StablePerCallSiteAndFormatted) {
  // Kept in a variable because each call of current() gives its own place, which the EXPECT_NE
  // below relies on.
  auto here = std::source_location::current();
  std::string a = rt::ReportLocation(here);
  EXPECT_EQ(a, rt::ReportLocation(here));
  EXPECT_NE(a, rt::ReportLocation(std::source_location::current()));
  ASSERT_EQ(a.size(), 9u);
  EXPECT_EQ(a[4], ':');
  for (char c : a) EXPECT_TRUE(c == ':' || isdigit(c) || (c >= 'A' && c <= 'F')) << a;
}

}  // namespace
