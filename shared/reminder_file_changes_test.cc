/*
 * Runs RemoveReminders against a fake disk in a child, where rt::Stop or an I/O error can end the
 * program, and judges it from outside by its exit code, the bytes then in data.dat and the calls
 * and open files counted. The Remove functions run in the child and turn what they see into an
 * exit code; the tests choose the disk's failure and compare.
 */
#include "shared/reminder_file_changes.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "testing/child_run.h"

namespace {

using Op = FakeDisk::Op;

// Records 1 and 3 of a file with bytes after its end of data.
const std::string kBefore = "a\r\n1\r\n2\r\nb\r\n2\r\n30\r\nc\r\n3\r\n4\r\n\x1atail";
const std::string kAfter = "b\r\n2\r\n30\r\n\x1atail";

void ShowNothing(const RemovedRecords&) {}

void RemoveFirstAndThird() {
  RemovedRecords removed;
  size_t missing = 0;
  // The numbers go in as 3, 1 and the removed come back in file order, so record 1 is removed[0].
  // Exit code 1 stands in no row of the test's table, so a wrong result fails it.
  if (RemoveReminders({3, 1}, false, &removed, &missing, ShowNothing) != RemoveResult::kRemoved)
    rt::Stop(1);
  if (removed.size() != 2 || removed[0].second.message != "a" || removed[1].first != 3) rt::Stop(1);
}

TEST(RemoveRemindersTest, KeepsEveryOtherByteAndFailsAtEachStepWithTheOldFileWhole) {
  struct Case {
    Op op;
    int err, exit_code;
    bool replaced;
  };
  // The rename is the dividing step: a failure up to it leaves the old bytes, while a failed
  // directory sync comes after it and exits 162 with the new bytes already in place.
  const Case cases[] = {{Op::kCount, 0, 0, true},
                        {Op::kCreateBeside, ENOSPC, 101, false},
                        {Op::kWrite, EIO, 162, false},
                        {Op::kWrite, ENOSPC, 101, false},
                        {Op::kSync, EIO, 162, false},
                        {Op::kRename, EROFS, 150, false},
                        {Op::kSyncDirectory, EIO, 162, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    FakeDisk disk;
    disk.Put("data.dat", kBefore);
    if (c.op != Op::kCount) disk.FailAt(c.op, 1, c.err);
    const ChildEnd end = RunInChild(disk, "data.dat", RemoveFirstAndThird);
    EXPECT_EQ(end.exit_code, c.exit_code) << end.err;
    EXPECT_EQ(end.file, c.replaced ? kAfter : kBefore);
    EXPECT_EQ(end.open_files, 0);
  }
}

void RemoveFirst() {
  RemovedRecords removed;
  size_t missing = 0;
  rt::Stop(RemoveReminders({1}, false, &removed, &missing, ShowNothing) == RemoveResult::kNoLock
               ? 7
               : 0);
}

TEST(RemoveRemindersTest, AFileSystemWithoutLocksIsRefusedWithNothingWritten) {
  for (int err : {ENOLCK, EOPNOTSUPP}) {
    FakeDisk disk;
    disk.Put("data.dat", kBefore);
    disk.FailAt(Op::kLock, 1, err);
    const ChildEnd end = RunInChild(disk, "data.dat", RemoveFirst);
    EXPECT_EQ(end.exit_code, 7);
    EXPECT_EQ(end.file, kBefore);
    EXPECT_EQ(end.calls[static_cast<int>(Op::kCreateBeside)], 0);
  }
}

// What is shown stops the removal, as an output that cannot be written does.
void StopWhenShown(const RemovedRecords& removed) { rt::Stop(removed.size() == 1 ? 9 : 1); }

void RemoveFirstStoppedWhenShown() {
  RemovedRecords removed;
  size_t missing = 0;
  RemoveReminders({1}, false, &removed, &missing, StopWhenShown);
  // Reached only if the callback did not stop the child; 0 then misses the expected 9.
  rt::Stop(0);
}

TEST(RemoveRemindersTest, TheRemovedAreShownBeforeAnythingIsWritten) {
  FakeDisk disk;
  disk.Put("data.dat", kBefore);
  const ChildEnd end = RunInChild(disk, "data.dat", RemoveFirstStoppedWhenShown);
  EXPECT_EQ(end.exit_code, 9);
  EXPECT_EQ(end.file, kBefore);
  EXPECT_EQ(end.calls[static_cast<int>(Op::kCreateBeside)], 0);
}

}  // namespace
