// daymind: shows every reminder due today, then the weekday and the date; with --ahead,
// lists the reminders of the days ahead instead; with --catch-up, shows first what was
// missed since the last such start.
#include "display/ahead_list.h"
#include "display/catch_up.h"
#include "display/daymind_options.h"
#include "display/display_flow.h"
#include "display/reminder_notification.h"
#include "host/graph/graph.h"
#include "shared/crt.h"
#include "shared/runtime.h"

int main(int argc, char** argv) {
  const DaymindOptions options = ReadDaymindOptions(argc, argv);
  if (options.ahead_days > 0) ListRemindersAhead(options.ahead_days, options.leap_day);
  SetLeapDay(options.leap_day);
  SetNotifyWhen(options.notify);
  rt::InitRunTime();
  graph::StartUp();
  crt::InitCrt();
  if (options.catch_up) {
    CatchUpScan(options.leap_day);
  } else {
    ReadTodaysDate();
    OpenReminderFile();
    ReminderScan();
  }
  WriteWeekdayLine();
  if (options.catch_up) MarkCompletedStart();
  rt::Stop(rt::kExitNormal);
}
