// The services that change a file whole or under a lock: on the real disk in a drive of
// its own, and on the fake disk where a step must fail or another program must step in.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include <gtest/gtest.h>

#include "host/dos/dos.h"
#include "testing/fake_disk.h"
#include "testing/temp_drive.h"

namespace {

using Op = FakeDisk::Op;

// Whether another open of the host file could take the lock now.
bool LockFree(const std::string& path) {
  int fd = open(path.c_str(), O_RDONLY);
  bool free = fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) == 0;
  if (fd >= 0) close(fd);
  return free;
}

std::string ReadAll(uint16_t handle) {
  std::string bytes;
  char buffer[256];
  size_t got = 0;
  while (dos::Read(handle, buffer, sizeof buffer, &got) == 0 && got > 0) bytes.append(buffer, got);
  return bytes;
}

TEST(FileLockTest, HeldFromTheOpenUntilTheClose) {
  TempDrive drive;
  drive.Put("data.dat", "old");
  uint16_t handle = 0;
  dos::Locking locking = dos::Locking::kUnavailable;
  ASSERT_EQ(dos::Open("DATA.DAT", dos::Access::kReadWrite, &handle, &locking), 0);
  EXPECT_EQ(locking, dos::Locking::kHeld);
  EXPECT_FALSE(LockFree(drive.Path("data.dat")));
  dos::Close(handle);
  EXPECT_TRUE(LockFree(drive.Path("data.dat")));
}

// Create cuts an existing file only once it holds the lock: what the holder wrote before
// letting go is cut, not mixed with the new text.
TEST(FileLockTest, CreateCutsOnlyOnceLocked) {
  FakeDisk disk;
  FakeDiskInPlace in_place(&disk);
  disk.Put("data.dat", "old");
  disk.WhileLockIsAwaited([&] {
    int file = 0;
    disk.Open("data.dat", dos::Access::kReadWrite, &file);
    size_t written = 0;
    int64_t at = 0;
    disk.Seek(file, 0, dos::Whence::kEnd, &at);
    disk.Write(file, "more", 4, &written);
    disk.Close(file);
  });
  uint16_t handle = 0;
  dos::Locking locking = dos::Locking::kUnavailable;
  ASSERT_EQ(dos::Create("data.dat", &handle, &locking), 0);
  EXPECT_EQ(disk.Get("data.dat"), "");
  EXPECT_TRUE(disk.LockHeld("data.dat"));
  dos::Close(handle);
  EXPECT_EQ(disk.Calls(Op::kSyncDirectory), 0);  // the name was there already
}

TEST(FileLockTest, NewFileHasItsDirectorySynced) {
  FakeDisk disk;
  FakeDiskInPlace in_place(&disk);
  uint16_t handle = 0;
  ASSERT_EQ(dos::Create("data.dat", &handle), 0);
  dos::Close(handle);
  EXPECT_EQ(disk.Calls(Op::kSyncDirectory), 1);
  disk.FailAt(Op::kSyncDirectory, 2, EIO);
  EXPECT_EQ(dos::Create("new.dat", &handle), 162);
  EXPECT_EQ(disk.OpenFiles(), 0);
}

// Another program replaced the file while this one waited: the name leads to the new one,
// which is opened and locked in its place.
TEST(FileLockTest, FileReplacedWhileWaitingIsOpenedAgain) {
  for (bool create : {false, true}) {
    FakeDisk disk;
    FakeDiskInPlace in_place(&disk);
    disk.Put("data.dat", "old");
    disk.WhileLockIsAwaited([&] { disk.Put("data.dat", "new"); });
    uint16_t handle = 0;
    dos::Locking locking = dos::Locking::kUnavailable;
    ASSERT_EQ(create ? dos::Create("data.dat", &handle, &locking)
                     : dos::Open("data.dat", dos::Access::kReadWrite, &handle, &locking), 0);
    EXPECT_EQ(locking, dos::Locking::kHeld);
    EXPECT_EQ(disk.Calls(Op::kLock), 2);
    EXPECT_TRUE(disk.LockHeld("data.dat"));
    EXPECT_EQ(ReadAll(handle), create ? "" : "new");
    dos::Close(handle);
    EXPECT_EQ(disk.OpenFiles(), 0);
  }
}

TEST(FileLockTest, FileRemovedWhileWaitingIsNotFound) {
  FakeDisk disk;
  FakeDiskInPlace in_place(&disk);
  disk.Put("data.dat", "old");
  disk.WhileLockIsAwaited([&] { disk.Remove("data.dat"); });
  uint16_t handle = 0;
  dos::Locking locking = dos::Locking::kUnavailable;
  EXPECT_EQ(dos::Open("data.dat", dos::Access::kReadWrite, &handle, &locking), 2);
  EXPECT_EQ(disk.OpenFiles(), 0);
}

// No locks on the file system: the file is open all the same, and the caller is told.
// Any other failure of the lock is the open's failure.
TEST(FileLockTest, NoLocksIsToldAndOtherFailuresFail) {
  const std::pair<int, int> cases[] = {{ENOLCK, 0}, {EOPNOTSUPP, 0}, {EIO, 162}, {EBADF, 162}};
  for (auto [err, number] : cases) {
    FakeDisk disk;
    FakeDiskInPlace in_place(&disk);
    disk.Put("data.dat", "old");
    disk.FailAt(Op::kLock, 1, err);
    uint16_t handle = 0;
    dos::Locking locking = dos::Locking::kHeld;
    EXPECT_EQ(dos::Open("data.dat", dos::Access::kReadWrite, &handle, &locking), number) << err;
    if (number == 0) {
      EXPECT_EQ(locking, dos::Locking::kUnavailable);
      dos::Close(handle);
    }
    EXPECT_EQ(disk.OpenFiles(), 0);
  }
}

TEST(ReplaceFileTest, NewBytesWithTheOldModeAndOwner) {
  TempDrive drive;
  drive.Put("Data.Dat", "old bytes");
  chmod(drive.Path("Data.Dat").c_str(), 0640);
  bool root = geteuid() == 0;
  if (root) {
    ASSERT_EQ(chown(drive.Path("Data.Dat").c_str(), 65534, 65534), 0);
  }
  uint16_t handle = 0;
  ASSERT_EQ(dos::Open("data.dat", dos::Access::kReadWrite, &handle), 0);
  EXPECT_EQ(dos::ReplaceFile("data.dat", handle, "new", 3), 0);
  dos::Close(handle);
  EXPECT_EQ(drive.Get("Data.Dat"), "new");  // the name's own spelling
  struct stat st;
  ASSERT_EQ(stat(drive.Path("Data.Dat").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0640u);
  if (root) {
    EXPECT_EQ(st.st_uid, 65534u);
  }
  EXPECT_FALSE(drive.Exists("Data.Dat.new"));
  EXPECT_FALSE(drive.Exists("data.dat.new"));
}

// A failure before the rename leaves the old file whole and nothing beside it; a failing
// sync of the directory after it is reported, the new file in place.
TEST(ReplaceFileTest, EachStepFailingInTurn) {
  struct Case {
    Op op;
    int err, number;
    bool replaced;
  };
  const Case cases[] = {{Op::kGetOwnership, EIO, 162, false},
                        {Op::kCreateBeside, ENOSPC, 101, false},
                        {Op::kSetOwnership, EPERM, 5, false},
                        {Op::kWrite, ENOSPC, 101, false},
                        {Op::kSync, EIO, 162, false},
                        {Op::kRename, EROFS, 150, false},
                        {Op::kSyncDirectory, EIO, 162, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.op));
    FakeDisk disk;
    FakeDiskInPlace in_place(&disk);
    disk.Put("data.dat", "old");
    disk.FailAt(c.op, 1, c.err);
    uint16_t handle = 0;
    ASSERT_EQ(dos::Open("data.dat", dos::Access::kReadWrite, &handle), 0);
    EXPECT_EQ(dos::ReplaceFile("data.dat", handle, "new", 3), c.number);
    dos::Close(handle);
    EXPECT_EQ(disk.Get("data.dat"), c.replaced ? "new" : "old");
    EXPECT_EQ(disk.Names(), std::vector<std::string>{"data.dat"});
    EXPECT_EQ(disk.OpenFiles(), 0);
  }
}

TEST(ReplaceFileTest, LinksAreRefused) {
  TempDrive drive;
  drive.Put("real.dat", "old");
  symlink("real.dat", drive.Path("data.dat").c_str());
  uint16_t handle = 0;
  EXPECT_EQ(dos::Open("data.dat", dos::Access::kReadWrite, &handle), 3);
  ASSERT_EQ(dos::Open("real.dat", dos::Access::kReadWrite, &handle), 0);
  EXPECT_EQ(dos::ReplaceFile("data.dat", handle, "new", 3), 3);
  dos::Close(handle);
  EXPECT_EQ(dos::Remove("data.dat"), 3);
  EXPECT_EQ(drive.Get("real.dat"), "old");
  struct stat st;
  EXPECT_EQ(lstat(drive.Path("data.dat").c_str(), &st), 0);
  EXPECT_TRUE(S_ISLNK(st.st_mode));
  EXPECT_FALSE(drive.Exists("data.dat.new"));
}

TEST(RemoveTest, RemovesAFileButNoReadOnlyOneNorADirectory) {
  TempDrive drive;
  drive.Put("a.txt", "a");
  drive.Put("ro.txt", "r");
  drive.MakeReadOnly("ro.txt");
  mkdir(drive.Path("folder").c_str(), 0755);
  EXPECT_EQ(dos::Remove("A.TXT"), 0);
  EXPECT_FALSE(drive.Exists("a.txt"));
  EXPECT_EQ(dos::Remove("a.txt"), 2);
  EXPECT_EQ(dos::Remove("ro.txt"), 5);
  EXPECT_EQ(dos::Remove("folder"), 5);
  EXPECT_TRUE(drive.Exists("ro.txt"));
}

}  // namespace
