// What one run of daymind shares among its procedures: made in main from the options and
// handed down to each. The day's work (ScanDay) takes today's date from it, so it can run
// for one date after another in the same process.
#ifndef DISPLAY_DAYMIND_RUN_H_
#define DISPLAY_DAYMIND_RUN_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "display/catch_up.h"
#include "display/coming_up_screen.h"
#include "display/daymind_options.h"
#include "display/reminder_notification.h"
#include "display/reminder_screen.h"
#include "host/dos/dos.h"
#include "host/dos/state_file.h"
#include "shared/reminder_file.h"
#include "shared/runtime.h"

class ReminderActions;

struct DaymindRun {
  explicit DaymindRun(const DaymindOptions& chosen) : options(chosen) {}

  const DaymindOptions options;  // the leap-day rule and where reminders go among them
  dos::Date today{};  // the date the scan matches records against
  rt::TextFile reminder_file;  // "data.dat", open from OpenReminderFile to the end of the scan
  ReminderRecord record;  // the record last read
  // With --catch-up: where it keeps what was shown (the drive's, looked up by the first
  // catch-up scan unless given), and what this start has shown.
  std::optional<dos::StateFile> state_file;
  CatchUpState shown;
  std::vector<CatchUpPlan::Due> shown_again;  // reminders put off that it showed on the screen
  int shown_count = 0;  // the reminders this process has shown or sent, for a watcher
  // A watcher's: where the notifications it sends with actions are heard of; else none.
  ReminderActions* actions = nullptr;
  // How a due reminder is shown: the reminder screen, or a notification in its place.
  using Show = void (*)(const DaymindRun& run, const std::string& message, std::string_view due,
                        SentNotifications* sent);
  Show show = ShowReminder;
  // How the reminders coming up (--warn) are shown: the coming-up screen, or a notification.
  using ShowLines = void (*)(const DaymindRun& run, const std::vector<std::string>& lines,
                             SentNotifications* sent);
  ShowLines show_coming_up = ShowComingUp;
};

#endif  // DISPLAY_DAYMIND_RUN_H_
