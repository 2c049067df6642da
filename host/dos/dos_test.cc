/*
 * Checks how names are resolved, how handles are numbered and how errno values are mapped, through
 * the public calls of dos.h. The tests that touch files each set up a TempDrive, put host files in
 * it and then ask for them by DOS names. Numbers in the tables are the DOS errors expected, 0 for
 * success.
 */
#include "host/dos/dos.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "host/dos/dos_errors.h"

#include "testing/temp_drive.h"

namespace {

// Closes what it opened, so a table of many names doesn't use up the handles.
int OpenResult(const char* name, dos::Access access = dos::Access::kRead) {
  uint16_t handle = 0;
  int err = dos::Open(name, access, &handle);
  if (err == 0) dos::Close(handle);
  return err;
}

TEST(DosNamesTest, ResolvedInsideTheDriveIgnoringCase) {
  TempDrive drive;
  drive.Put("AUTOEXEC.BAT", "a");
  drive.Put("data.dat", "d");
  mkdir(drive.Path("Sub").c_str(), 0755);
  drive.Put("Sub/Inner.TXT", "i");
  symlink("/etc/passwd", drive.Path("link.txt").c_str());
  mkdir(drive.Path("folder").c_str(), 0755);
  // A missing last component gives 2, but a missing or unusable one before it gives 3:
  // "data.dat\x" fails because data.dat is no directory. The link gives 3 although its target may
  // exist, as links are not followed.
  const std::pair<const char*, int> cases[] = {
      {"c:\\autoexec.bat", 0},
      {"C:\\AutoExec.Bat", 0},
      {"DATA.DAT", 0},
      {"\\data.dat", 0},
      {"sub\\inner.txt", 0},
      {"SUB/INNER.TXT", 0},
      {"missing.dat", 2},
      {"nodir\\data.dat", 3},
      {"data.dat\\x", 3},
      {"d:\\data.dat", 3},
      {"..\\data.dat", 3},
      {"sub\\..\\..\\data.dat", 3},
      {"con", 3},
      {"NUL.TXT", 3},
      {"lpt1", 3},
      {"link.txt", 3},
      {"folder", 5},
      {"", 2},
  };
  for (auto [name, error] : cases) EXPECT_EQ(OpenResult(name), error) << name;
}

// The two spellings are different files on a case-sensitive host, so a Create that ignored the
// existing entry would leave DATA.DAT full and add data.dat.
TEST(DosNamesTest, CreateKeepsAnExistingSpellingOrUsesTheProgramsOwn) {
  TempDrive drive;
  drive.Put("DATA.DAT", "old");
  uint16_t handle;
  ASSERT_EQ(dos::Create("data.dat", &handle), 0);
  dos::Close(handle);
  EXPECT_EQ(drive.Get("DATA.DAT"), "");
  EXPECT_FALSE(drive.Exists("data.dat"));  // emptied in place, no second file
  ASSERT_EQ(dos::Create("New.Txt", &handle), 0);
  dos::Close(handle);
  EXPECT_TRUE(std::filesystem::exists(drive.Path("New.Txt")));
}

// An exact spelling wins before case is ignored, so "Data.dat" opens. "data.dat" matches both
// entries only by case, and neither is picked.
TEST(DosNamesTest, AmbiguousCaseIsNotFound) {
  TempDrive drive;
  drive.Put("Data.dat", "1");
  drive.Put("DATA.dat", "2");
  EXPECT_EQ(OpenResult("data.dat"), 2);
  EXPECT_EQ(OpenResult("Data.dat"), 0);
}

// The mode bit itself is tested before the open, so the refusals hold even for root, whom the host
// would let write. The last check shows that the refused Create cut nothing.
TEST(DosNamesTest, OwnerWriteBitIsTheReadOnlyAttribute) {
  TempDrive drive;
  drive.Put("ro.txt", "r");
  drive.MakeReadOnly("ro.txt");
  EXPECT_EQ(OpenResult("ro.txt", dos::Access::kRead), 0);
  EXPECT_EQ(OpenResult("ro.txt", dos::Access::kReadWrite), 5);
  uint16_t handle;
  EXPECT_EQ(dos::Create("RO.TXT", &handle), 5);
  EXPECT_EQ(drive.Get("ro.txt"), "r");
}

// DOS handles are the program's own: files take 5 and up whichever descriptor the host
// gives them (the start directory and the terminal take low ones), and a closed handle is
// free again.
TEST(DosHandlesTest, FilesTakeHandlesFromFiveUp) {
  TempDrive drive;
  drive.Put("a.txt", "a");
  uint16_t first = 0, second = 0, again = 0;
  ASSERT_EQ(dos::Open("a.txt", dos::Access::kRead, &first), 0);
  ASSERT_EQ(dos::Create("b.txt", &second), 0);
  EXPECT_EQ(first, dos::kFirstFileHandle);
  EXPECT_EQ(second, dos::kFirstFileHandle + 1);
  EXPECT_EQ(dos::Close(first), 0);
  EXPECT_EQ(dos::Close(first), dos::kInvalidHandle);
  char byte;
  size_t got;
  EXPECT_EQ(dos::Read(first, &byte, 1, &got), dos::kInvalidHandle);
  // Handle 5 is given out again while 6 is still open: the lowest free number is taken, not the
  // next one up.
  ASSERT_EQ(dos::Open("A.TXT", dos::Access::kRead, &again), 0);
  EXPECT_EQ(again, first);
  EXPECT_EQ(dos::Read(again, &byte, 1, &got), 0);
  EXPECT_EQ(std::string(&byte, got), "a");
  EXPECT_EQ(dos::Close(again), 0);
  EXPECT_EQ(dos::Close(second), 0);
  EXPECT_EQ(dos::Close(dos::kStdOut), dos::kInvalidHandle);  // standard handles stay open
}

// Several host errors share one DOS number, such as a full disk, a file too big and an exceeded
// quota, all 101.
TEST(DosErrorsTest, HostErrorsMapToDosNumbers) {
  const std::pair<int, int> cases[] = {{ENOENT, 2}, {ENOTDIR, 3}, {EMFILE, 4},  {ENFILE, 4},
                                       {EACCES, 5}, {EISDIR, 5},  {ENOSPC, 101}, {EFBIG, 101},
                                       {EDQUOT, 101}, {EROFS, 150}, {ENXIO, 152}, {EIO, 162}};
  for (auto [err, number] : cases) EXPECT_EQ(dos::ErrorFromErrno(err), number) << err;
}

}  // namespace
