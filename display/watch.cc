#include "display/watch.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "display/catch_up.h"
#include "display/display_flow.h"
#include "display/reminder_actions.h"
#include "host/dos/drive_watch.h"
#include "host/dos/event_wait.h"
#include "host/dos/watch_lock.h"
#include "host/graph/graph.h"
#include "shared/crt.h"
#include "shared/runtime.h"

namespace {

constexpr int64_t kLookEvery = 30000;     // the date read twice a minute
constexpr int64_t kPastMidnight = 200;    // a wait for the next date ends just after it
constexpr int64_t kQuietFor = 300;        // data.dat read once its writers have paused
constexpr int64_t kMostSettling = 5000;   // or have written for this long

// What the watcher keeps from one scan to the next.
struct Watcher {
  int32_t scanned_day = 0;  // the day number of the date last scanned
  bool changed = false;     // data.dat changed since the last scan
  int reported = 0;         // the failure said for data.dat as it is now; 0: none
};

// A line on standard error; once the console holds the terminal (raw, no output
// processing), ended by CR LF as the console's own lines are.
void SayOnErrorOutput(const std::string& line, const char* end = "\n") {
  const std::string text = "daymind: " + line + end;
  dos::Write(dos::kStdErr, text.data(), text.size());
}

// The drive's watcher lock, held for the life of the process; a second watcher ends here.
void TakeWatcherLock(dos::WatchLock* lock) {
  switch (lock->Take()) {
    case dos::WatchLock::Result::kHeld:
      return;
    case dos::WatchLock::Result::kTaken:
      SayOnErrorOutput("--watch: this drive is watched already, by process " +
                       std::to_string(lock->Holder()) + " (" + lock->Path() + ")");
      rt::Stop(rt::kExitNormal);
    case dos::WatchLock::Result::kFailed:
      SayOnErrorOutput("--watch: no lock for this drive (" + lock->Error() +
                       "); watching all the same");
      return;
  }
}

// The day's work for run.today as a start does it, the weekday line after it where it
// showed something or the day is new, and the day kept as completed. A failure of data.dat
// comes back here: said once for each version of the file, and nothing kept.
void Scan(DaymindRun& run, Watcher* watcher, bool new_day) {
  watcher->scanned_day = DayNumber(run.today);
  watcher->changed = false;
  const int shown_before = run.shown_count;
  ScanDay(run);
  if (const int error = rt::TakeIOResult()) {
    if (error != watcher->reported) {
      char line[96];
      std::snprintf(line, sizeof line, "data.dat: runtime error %03d; waiting for it to change",
                    error);
      SayOnErrorOutput(line, "\r\n");
    }
    watcher->reported = error;
    return;
  }
  watcher->reported = 0;
  if (new_day || run.shown_count != shown_before) WriteWeekdayLine(run);
  MarkCompletedStart(run);
}

// Waits while data.dat goes on changing (a writer at work), up to a limit, so that it is
// read once the writer is done.
void Settle(dos::DriveWatch& drive) {
  for (int64_t waited = 0; waited < kMostSettling; waited += kQuietFor) {
    const dos::Woken woken = dos::WaitForEvents({&drive}, kQuietFor);
    if (woken == dos::Woken::kRequest) crt::TakeRequests();
    else if (woken == dos::Woken::kTimeout) return;
    drive.TakeChange();
  }
}

// Waits for work: true for a new date (in run.today), false for a change of data.dat.
// Whatever a signal asks for is done on the way (the end of the program included).
bool WaitForWork(DaymindRun& run, dos::DriveWatch& drive, ReminderActions& actions,
                 Watcher* watcher) {
  for (;;) {
    // What the person chose on a notification, before the wait: its signals may have come
    // with the last call's answer.
    actions.TakeEvents(*run.state_file, dos::GetDate());
    const int64_t limit = std::min(kLookEvery, dos::MillisecondsToNextDate() + kPastMidnight);
    const dos::Woken woken = dos::WaitForEvents({&drive, actions.Source()}, limit);
    if (woken == dos::Woken::kRequest) crt::TakeRequests();
    if (drive.TakeChange()) {
      watcher->changed = true;
      watcher->reported = 0;  // another version of the file: its failure is said again
      Settle(drive);
    }
    // Without a watch on the directory, the file is looked at each time the date is.
    if (!drive.Watching() && woken == dos::Woken::kTimeout) watcher->changed = true;
    ReadTodaysDate(run);
    if (DayNumber(run.today) != watcher->scanned_day) return true;
    if (watcher->changed) return false;
  }
}

}  // namespace

void Watch(DaymindRun& run) {
  rt::SetTerminationExitCode(rt::kExitNormal);  // a logout ends a watcher in good order
  if (!run.state_file) run.state_file.emplace();  // the drive's, under XDG_STATE_HOME
  dos::WatchLock lock(*run.state_file);
  TakeWatcherLock(&lock);
  graph::StartUp();
  crt::InitCrt();
  rt::KeepFailures(run.reminder_file);
  dos::DriveWatch drive(kReminderFileName);
  ReminderActions actions;
  run.actions = &actions;  // its notifications offer Tomorrow and Done where the server can
  Watcher watcher;
  ReadTodaysDate(run);
  Scan(run, &watcher, true);
  for (;;) {
    const bool new_day = WaitForWork(run, drive, actions, &watcher);
    crt::ForgetTypedKeys();  // typed while nothing asked: no answer to the next screen
    Scan(run, &watcher, new_day);
  }
}
