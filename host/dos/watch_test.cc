// What a program that stays stands on: its lock on the drive, the drive's directory watched,
// and the wait between its scans.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>

#include "host/dos/drive_watch.h"
#include "host/dos/event_wait.h"
#include "host/dos/signals.h"
#include "host/dos/watch_lock.h"
#include "testing/temp_drive.h"

namespace {

// A flock belongs to the open file, not to the process, so two WatchLocks in this one process shut
// each other out as two programs would, and the holder told is this process itself.
TEST(WatchLockTest, OneHolderADriveAndTheSecondIsToldWho) {
  TempDrive scratch;
  const dos::StateFile state(scratch.Path("state/daymind"), "/drive/one");
  const dos::StateFile other_drive(scratch.Path("state/daymind"), "/drive/two");
  {
    dos::WatchLock first(state);
    ASSERT_EQ(first.Take(), dos::WatchLock::Result::kHeld) << first.Error();
    // Its own file, never the state's.
    EXPECT_NE(first.Path(), state.Path());
    std::ifstream in(first.Path());
    std::string text((std::istreambuf_iterator<char>(in)), {});
    EXPECT_EQ(text, "/drive/one\n" + std::to_string(getpid()) + "\n");
    dos::WatchLock second(state);
    EXPECT_EQ(second.Take(), dos::WatchLock::Result::kTaken);
    EXPECT_EQ(second.Holder(), long(getpid()));
    // The same state path with another drive must lead to another lock file, or this would be
    // kTaken while first holds its own.
    dos::WatchLock elsewhere(other_drive);
    EXPECT_EQ(elsewhere.Take(), dos::WatchLock::Result::kHeld);
  }
  dos::WatchLock after(state);  // the first one's went with it
  EXPECT_EQ(after.Take(), dos::WatchLock::Result::kHeld);
}

TEST(WatchLockTest, NoLockToBeHadIsAFailureThatSaysWhy) {
  TempDrive scratch;
  scratch.Put("file", "");
  dos::WatchLock no_directory(dos::StateFile("", "/drive"));
  EXPECT_EQ(no_directory.Take(), dos::WatchLock::Result::kFailed);
  // The path runs through a plain file, so no directory or lock file can be made below it.
  dos::WatchLock under_a_file(dos::StateFile(scratch.Path("file/daymind"), "/drive"));
  EXPECT_EQ(under_a_file.Take(), dos::WatchLock::Result::kFailed);
  EXPECT_NE(under_a_file.Error().find("file"), std::string::npos) << under_a_file.Error();
}

TEST(DriveWatchTest, EachWayTheFileChangesIsSeenAndOtherFilesAreNot) {
  struct Case {
    const char* what;
    std::function<void(const TempDrive&)> change;
    bool seen;
  };
  namespace fs = std::filesystem;
  using Drive = const TempDrive&;
  const Case cases[] = {
      {"appended and closed",
       [](Drive d) { std::ofstream(d.Path("data.dat"), std::ios::app) << "x"; }, true},
      {"replaced by rename",
       [](Drive d) {
         d.Put("new", "");
         fs::rename(d.Path("new"), d.Path("data.dat"));
       },
       true},
      {"removed", [](Drive d) { fs::remove(d.Path("data.dat")); }, true},
      {"renamed away", [](Drive d) { fs::rename(d.Path("data.dat"), d.Path("old")); }, true},
      {"its mode changed", [](Drive d) { chmod(d.Path("data.dat").c_str(), 0); }, true},
      {"made in another case",
       [](Drive d) {
         fs::remove(d.Path("data.dat"));
         d.Put("DATA.DAT", "");
       },
       true},
      {"another file", [](Drive d) { d.Put("other.dat", "x"); }, false},
      {"opened and read", [](Drive d) { d.Get("data.dat"); }, false},
  };
  for (const Case& c : cases) {
    TempDrive drive;
    // The file is there before the watch starts, so its making is no change and the first
    // TakeChange must be false.
    drive.Put("data.dat", "old");
    dos::DriveWatch watch("data.dat");
    ASSERT_TRUE(watch.Watching());
    EXPECT_FALSE(watch.TakeChange()) << c.what;
    c.change(drive);
    // A change in the directory may wake the wait; only the file's counts.
    const dos::Woken woken = dos::WaitForEvents({&watch}, c.seen ? 5000 : 100);
    // The 5000 ms run out only when a change goes unreported. In the unseen cases the 100 ms may
    // end either way, so the reason for waking is left unchecked.
    if (c.seen) {
      EXPECT_EQ(woken, dos::Woken::kSource) << c.what;
    }
    EXPECT_EQ(watch.TakeChange(), c.seen) << c.what;
    EXPECT_FALSE(watch.TakeChange()) << c.what << ": taken once";
  }
}

TEST(EventWaitTest, ALimitPassesAndASignalEndsTheWaitAtOnce) {
  struct timespec start, end;
  clock_gettime(CLOCK_MONOTONIC, &start);
  EXPECT_EQ(dos::WaitForEvents({nullptr}, 120), dos::Woken::kTimeout);
  clock_gettime(CLOCK_MONOTONIC, &end);
  // The nanosecond part may be negative and still come out right: from 1.950 s to 2.070 s is 1000
  // - 880 = 120.
  const int64_t waited =
      (end.tv_sec - start.tv_sec) * 1000 + (end.tv_nsec - start.tv_nsec) / 1000000;
  EXPECT_GE(waited, 100);
  // The block runs in a child process, so the handlers and the signal stay out of the other tests.
  // Exit code 7 needs both halves: the wait ended by the request, and the request still there for
  // TakeRepaint afterwards.
  EXPECT_EXIT(
      {
        dos::InstallHandlers();
        raise(SIGWINCH);  // before the wait: its flag is seen, not waited past
        const bool woken = dos::WaitForEvents({}, 60000) == dos::Woken::kRequest;
        const bool kept = dos::TakeRepaint();
        _exit(woken && kept ? 7 : 1);
      },
      testing::ExitedWithCode(7), "");
}

TEST(EventWaitTest, TheNextDateIsAtLocalMidnight) {
  const char* saved = std::getenv("TZ");
  // Copied, because setenv may overwrite or move the text getenv pointed to.
  const std::string before = saved ? saved : "";
  // In TZ the sign counts westward, so XYZ-5:30 is five and a half hours ahead of UTC. At 20:00
  // UTC it is 01:30 there, with 81000 seconds left against 14400 in UTC. Neither zone has summer
  // time, so a day is 86400 seconds.
  for (const char* zone : {"UTC0", "XYZ-5:30"}) {
    setenv("TZ", zone, 1);
    const int64_t left = dos::MillisecondsToNextDate();
    const time_t now = time(nullptr);
    struct tm local;
    localtime_r(&now, &local);
    const int64_t seconds_left =
        86400 - (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec);
    // The clock is read a second time, in whole seconds, after the call; 1500 ms covers the lost
    // fraction and the gap between the two.
    EXPECT_NEAR(double(left), double(seconds_left) * 1000, 1500) << zone;
  }
  if (saved) setenv("TZ", before.c_str(), 1);
  else unsetenv("TZ");
  // Makes the C library take up the restored zone for the tests that follow.
  tzset();
}

}  // namespace
