/*
 * Runs SetUpDrive and IsDrive on a fake file system and checks the files, modes and messages they
 * leave. Install gives each driver file its own name as content, so a copy can be traced to its
 * source. drive_ receives the resolved path, and t_.said collects what the user would be told.
 */
#include "setup/drive.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "setup/setup_for_test.h"

namespace {

const char* const kDrivers[] = {"EGAVGA.BGI", "CGA.BGI", "HERC.BGI", "PC3270.BGI"};

class DriveTest : public testing::Test {
 protected:
  // The driver files where the package installs them.
  void Install() {
    for (const char* name : kDrivers) t_.files.PutFile(std::string("/usr/share/daymind/") + name, name);
  }
  SetupForTest t_;
  std::string drive_;
};

TEST_F(DriveTest, ANewDriveGetsTheDriverFilesAndAnEmptyReminderFile) {
  Install();
  t_.files.SetCurrentDirectory("/h");
  ASSERT_TRUE(SetUpDrive(t_.setup, "new/drive", false, &drive_).done());
  EXPECT_EQ(drive_, "/h/new/drive");
  for (const char* name : kDrivers) {
    EXPECT_EQ(t_.files.FileAt(drive_ + "/" + name), name);
    EXPECT_EQ(t_.files.ModeOf(drive_ + "/" + name), 0644u);
  }
  EXPECT_EQ(t_.files.FileAt(drive_ + "/data.dat"), "");
  EXPECT_EQ(t_.said, (std::vector<std::string>{
                         "/h/new/drive: driver files copied, empty reminder file data.dat created",
                         "add reminders with: cd /h/new/drive && /usr/bin/daymedit"}));
}

TEST_F(DriveTest, AgainOnlyTheDriverFilesAreRefreshedNeverThroughALink) {
  Install();
  t_.files.PutFile("/h/d/DATA.DAT", "reminders");
  t_.files.PutFile("/h/mine", "not a driver");
  // HERC.BGI in the drive leads to the user's own file; the copy must take the link's place and
  // leave /h/mine as it was.
  t_.files.PutLink("/h/d/HERC.BGI", "/h/mine");
  t_.files.PutLink("/h/link", "d");
  ASSERT_TRUE(SetUpDrive(t_.setup, "/h/link", true, &drive_).done());
  EXPECT_EQ(drive_, "/h/d");
  // Files() shows a link as -> and its target, so this text proves that a real file now stands
  // here.
  EXPECT_EQ(t_.files.Files().at("/h/d/HERC.BGI"), "HERC.BGI");
  EXPECT_EQ(t_.files.FileAt("/h/mine"), "not a driver");
  EXPECT_EQ(t_.files.FileAt("/h/d/DATA.DAT"), "reminders");
  EXPECT_EQ(t_.files.Files().count("/h/d/data.dat"), 0u);
  EXPECT_TRUE(t_.said.empty());  // quiet
}

TEST_F(DriveTest, DriverFilesBesideTheProgramsComeFirst) {
  Install();
  // Same names but different content, so the copied bytes tell which folder was used.
  for (const char* name : kDrivers) t_.files.PutFile(std::string("/usr/bin/") + name, "built");
  ASSERT_TRUE(SetUpDrive(t_.setup, "/h/d", true, &drive_).done());
  EXPECT_EQ(t_.files.FileAt("/h/d/CGA.BGI"), "built");
}

TEST_F(DriveTest, FailuresSayWhatCouldNotBeDone) {
  // Install has not run yet, so neither folder has the driver files, and the message names the
  // second one tried.
  Outcome outcome = SetUpDrive(t_.setup, "/h/d", false, &drive_);
  EXPECT_EQ(outcome.failure, "no driver files in /usr/bin/../share/daymind");
  Install();
  t_.files.FailOn(FakeHostFileSystem::Op::kWriteNew, "/h/d/CGA.BGI", ENOSPC);
  outcome = SetUpDrive(t_.setup, "/h/d", false, &drive_);
  EXPECT_EQ(outcome.failure, "cannot copy CGA.BGI into /h/d");
  EXPECT_EQ(outcome.exit_code, rt::kExitSetupFailed);
  t_.files.PutFile("/h/file", "x");
  EXPECT_EQ(SetUpDrive(t_.setup, "/h/file/d", false, &drive_).failure, "cannot make /h/file/d");
  EXPECT_TRUE(t_.said.empty());
}

TEST_F(DriveTest, ANameWithAControlCharacterIsNoDriveWhereverItComesFrom) {
  Install();
  t_.files.PutDirectory("/h/a\nb");
  // The given name d is plain; the line break comes in through the current directory.
  t_.files.SetCurrentDirectory("/h/a\nb");
  const auto before = t_.files.Files();
  EXPECT_EQ(SetUpDrive(t_.setup, "d", false, &drive_).failure,
            "a directory name with a control character cannot be a drive");
  EXPECT_EQ(t_.files.Files(), before);
  // The given name passes the first test, and only the resolved path shows the line break, so
  // MakeDirectory must catch it.
  t_.files.PutLink("/h/link", "a\nb");
  EXPECT_FALSE(SetUpDrive(t_.setup, "/h/link", false, &drive_).done());
  EXPECT_EQ(t_.files.Files().count("/h/a\nb/EGAVGA.BGI"), 0u);
}

TEST_F(DriveTest, ADriveHasEveryDriverFileAndAReminderFileOfAnyName) {
  Install();
  ASSERT_TRUE(SetUpDrive(t_.setup, "/h/d", true, &drive_).done());
  EXPECT_TRUE(IsDrive(t_.setup, "/h/d"));
  t_.files.RemoveFile("/h/d/data.dat");
  // A link that leads nowhere still counts, as the directory listing is matched by name alone.
  t_.files.PutLink("/h/d/Data.Dat", "/nowhere");
  EXPECT_TRUE(IsDrive(t_.setup, "/h/d"));
  t_.files.RemoveFile("/h/d/PC3270.BGI");
  EXPECT_FALSE(IsDrive(t_.setup, "/h/d"));
  EXPECT_FALSE(IsDrive(t_.setup, "/h/none"));
}

}  // namespace
