// Faults under an append, for both kinds of append: a reminder added to "data.dat", and
// lines of text added to a file as the installer adds "daymind" to the boot script. Each
// write, truncate, fsync and close (and the opens, locks, seeks and reads around them)
// fails in turn with each host error; the disk fills at each byte of the new text. Every
// failure must end with its DOS number and leave the file byte for byte as it was.
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shared/reminder_file.h"
#include "shared/runtime.h"
#include "testing/child_run.h"

namespace {

using Op = FakeDisk::Op;

constexpr int kTailSeek = 2;  // the append seeks to the end, to its last 128 bytes, to the start

// The host errors and the DOS numbers they stand for.
const std::pair<int, int> kHostErrors[] = {
    {ENOENT, 2},     {ENOTDIR, 3}, {EMFILE, 4},   {ENFILE, 4},    {EACCES, 5},
    {EPERM, 5},      {EISDIR, 5},  {ENOSPC, 101}, {EFBIG, 101},   {EDQUOT, 101},
    {EROFS, 150},    {ENXIO, 152}, {ENODEV, 152}, {ENOMEDIUM, 152}, {EIO, 162},
    {EOVERFLOW, 162}};

struct Program {
  const char* name;
  const char* file;
  void (*steps)();
  const char* added;  // the bytes the append writes
  bool ends_last_line;  // a last line without its line end gets one first
};

// Lines of text after a notice on standard output, each step checked, as the installer
// writes them.
void AppendText() {
  rt::WriteLine(rt::Output(), "notice");
  rt::IOCheck();
  rt::TextFile file;
  rt::BindName(file, "c:\\autoexec.bat");
  rt::OpenForAppending(file);
  rt::IOCheck();
  rt::WriteLine(file);
  rt::IOCheck();
  rt::WriteLine(file, "daymind");
  rt::IOCheck();
  rt::Close(file);
  rt::IOCheck();
}

const Program kPrograms[] = {
    {"reminder", "data.dat", [] { AppendReminder("take out the bins", 3, 9); },
     "take out the bins\r\n3\r\n9\r\n", true},
    {"text", "AUTOEXEC.BAT", AppendText, "\r\ndaymind\r\n", false},
};

const std::string kTailLongerThanTheText =
    "rem\r\n\x1a" + std::string(60, 't') + "\r\n";

// Files before the append: empty, plain, with a Ctrl-Z followed by more than the append
// writes, and with a Ctrl-Z too far back to count.
const std::string kBefore[] = {"", "echo one\r\n", kTailLongerThanTheText,
                               std::string(200, 'c') + "\x1a" "x",
                               "a\x1a" + std::string(128, 'b')};

// What a successful append leaves: the file cut at the first Ctrl-Z among its last 128
// bytes, a line end where the last line has none and the program ends it, then the new text.
std::string Appended(const std::string& before, const Program& program) {
  size_t from = before.size() > 128 ? before.size() - 128 : 0;
  size_t mark = before.find('\x1a', from);
  std::string kept = mark == std::string::npos ? before : before.substr(0, mark);
  bool glued = !kept.empty() && kept.back() != '\r' &&
               !(kept.size() >= 2 && kept.compare(kept.size() - 2, 2, "\r\n") == 0);
  return kept + (glued && program.ends_last_line ? "\r\n" : "") + program.added;
}

std::string Three(int number) {
  char text[8];
  snprintf(text, sizeof text, "%03d", number);
  return text;
}

ChildEnd RunProgram(const Program& program, const std::string& before, FakeDisk& disk) {
  disk.Put(program.file, before);
  return RunInChild(disk, program.file, program.steps);
}

TEST(AppendFaultsTest, CleanAppendSyncsAndClosesTheFile) {
  for (const Program& program : kPrograms) {
    for (const std::string& before : kBefore) {
      SCOPED_TRACE(std::string(program.name) + " before: " + before);
      FakeDisk disk;
      ChildEnd end = RunProgram(program, before, disk);
      EXPECT_EQ(end.exit_code, 0) << end.out;
      EXPECT_EQ(end.file, Appended(before, program));
      EXPECT_EQ(end.calls[static_cast<int>(Op::kSync)], 1);
      EXPECT_EQ(end.calls[static_cast<int>(Op::kClose)], 1);
      EXPECT_EQ(end.open_files, 0);
      EXPECT_EQ(end.err, "");
    }
  }
}

TEST(AppendFaultsTest, EachCallFailingInTurnLeavesTheFileAsItWas) {
  const Op kOps[] = {Op::kOpen, Op::kLock, Op::kSameFile, Op::kSeek, Op::kWrite,
                     Op::kTruncate, Op::kSync, Op::kClose};
  for (const Program& program : kPrograms) {
    for (const std::string& before : kBefore) {
      FakeDisk clean;
      ChildEnd counted = RunProgram(program, before, clean);
      for (Op op : kOps) {
        for (int nth = 1; nth <= counted.calls[static_cast<int>(op)]; ++nth) {
          if (op == Op::kSeek && nth == kTailSeek) continue;  // a read of the tail
          for (auto [err, number] : kHostErrors) {
            SCOPED_TRACE(std::string(program.name) + " op " + std::to_string(int(op)) + " call " +
                         std::to_string(nth) + " errno " + std::to_string(err) +
                         " before: " + before);
            FakeDisk disk;
            disk.FailAt(op, nth, err);
            ChildEnd end = RunProgram(program, before, disk);
            EXPECT_EQ(end.exit_code, number);
            EXPECT_EQ(end.file, before);
            ASSERT_NE(end.out.find("Runtime error " + Three(number) + " at "), std::string::npos)
                << end.out;
            EXPECT_EQ(end.err, "");
          }
        }
      }
    }
  }
}

// Only the bytes that make the file longer need room: new text over a long tail needs none.
TEST(AppendFaultsTest, DiskFullAtEachByteOfTheNewText) {
  for (const Program& program : kPrograms) {
    for (const std::string& before : kBefore) {
      std::string after = Appended(before, program);
      size_t added = after.size() > before.size() ? after.size() - before.size() : 0;
      for (int err : {ENOSPC, EFBIG, EDQUOT}) {
        for (size_t room = 0; room <= added; ++room) {
          SCOPED_TRACE(std::string(program.name) + " room " + std::to_string(room) +
                       " errno " + std::to_string(err) + " before: " + before);
          FakeDisk disk;
          disk.FillAfter(room, err);
          ChildEnd end = RunProgram(program, before, disk);
          EXPECT_EQ(end.exit_code, room < added ? 101 : 0);
          EXPECT_EQ(end.file, room < added ? before : after);
        }
      }
    }
  }
}

// A failing read of the last 128 bytes (or the seek to them) counts as none: the text
// goes at the end.
TEST(AppendFaultsTest, FailingTailReadAppendsAtTheEnd) {
  for (const Program& program : kPrograms) {
    for (auto [op, nth] : {std::pair{Op::kRead, 1}, std::pair{Op::kSeek, kTailSeek}}) {
      FakeDisk disk;
      disk.FailAt(op, nth, EIO);
      ChildEnd end = RunProgram(program, kTailLongerThanTheText, disk);
      EXPECT_EQ(end.exit_code, 0);
      EXPECT_EQ(end.file, kTailLongerThanTheText + program.added);
    }
  }
}

// Putting the file back is tried again when it fails; when it keeps failing, standard
// error says so and the program still ends with the number of the first failure. The
// disk fills in the middle of the append's one write, so the bytes it wrote over the
// Ctrl-Z must go back.
TEST(AppendFaultsTest, FailingRollBackIsRetriedThenReported) {
  const Program& editor = kPrograms[0];
  const std::string before = "rem\r\n\x1a" "xy";
  struct Case {
    Op op;
    int first, times;
    bool put_back;
  };
  // Truncate 1 is the cut at the Ctrl-Z, before the write.
  const Case cases[] = {{Op::kWrite, 3, 2, true},     {Op::kTruncate, 2, 2, true},
                        {Op::kSync, 1, 2, true},      {Op::kWrite, 3, 3, false},
                        {Op::kTruncate, 2, 3, false}, {Op::kSync, 1, 3, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(int(c.op)) + " x" + std::to_string(c.times));
    FakeDisk disk;
    disk.FillAfter(10, ENOSPC);  // write 1 is short, write 2 fails
    disk.FailAt(c.op, c.first, EIO, c.times);
    ChildEnd end = RunProgram(editor, before, disk);
    EXPECT_EQ(end.exit_code, 101);
    if (c.put_back) {
      EXPECT_EQ(end.file, before);
      EXPECT_EQ(end.err, "");
    } else {
      EXPECT_EQ(end.err, "File data.dat not put back: error 162.\r\n");
    }
  }
}

// A close that fails after the file was synced is rolled back through the file opened
// anew; that the second close fails too loses nothing, since the put-back is synced.
TEST(AppendFaultsTest, FailingCloseOfThePutBackFileIsNoLoss) {
  const Program& editor = kPrograms[0];
  const std::string before = "rem\r\n\x1a" "xy";
  FakeDisk disk;
  disk.FailAt(Op::kClose, 1, EIO, 2);
  ChildEnd end = RunProgram(editor, before, disk);
  EXPECT_EQ(end.exit_code, 162);
  EXPECT_EQ(end.file, before);
  EXPECT_EQ(end.err, "");
}

// Standard output that cannot be written: the report goes to standard error, the exit
// code is the failure's number, and the boot script is not touched.
TEST(AppendFaultsTest, StandardOutputThatFailsIsReportedOnStandardError) {
  const Program& installer = kPrograms[1];
  const std::pair<int, int> cases[] = {{ENOSPC, 101}, {EPIPE, 162}, {EIO, 162}};
  for (auto [err, number] : cases) {
    FakeDisk disk;
    disk.FailStandardOutput(err);
    ChildEnd end = RunProgram(installer, "echo one\r\n", disk);
    EXPECT_EQ(end.exit_code, number);
    EXPECT_EQ(end.file, "echo one\r\n");
    EXPECT_NE(end.err.find("Runtime error " + Three(number) + " at "), std::string::npos)
        << end.err;
  }
}

}  // namespace
