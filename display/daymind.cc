// daymind: shows every reminder due today, then the weekday and the date; with --ahead,
// lists the reminders of the days ahead instead, and with --calendar writes the months
// ahead as a calendar; with --catch-up, shows first what was missed since the last such
// start; with --watch, stays and shows each new day's reminders as the date changes.
#include "display/ahead_list.h"
#include "display/calendar_page.h"
#include "display/catch_up.h"
#include "display/daymind_options.h"
#include "display/daymind_run.h"
#include "display/display_flow.h"
#include "display/watch.h"
#include "host/graph/graph.h"
#include "shared/crt.h"
#include "shared/runtime.h"

int main(int argc, char** argv) {
  DaymindRun run(ReadDaymindOptions(argc, argv));
  if (run.options.ahead_days > 0) ListRemindersAhead(run.options.ahead_days, run.options.leap_day);
  if (run.options.calendar_months > 0)
    WriteCalendarPage(run.options.calendar_months, run.options.leap_day);
  rt::InitRunTime();
  if (run.options.watch) Watch(run);
  graph::StartUp();
  crt::InitCrt();
  ReadTodaysDate(run);
  ScanDay(run);
  WriteWeekdayLine(run);
  if (run.options.catch_up) MarkCompletedStart(run);
  rt::Stop(rt::kExitNormal);
}
