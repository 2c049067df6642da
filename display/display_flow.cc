/*
 * Shows the reminders due on run.today through run.show. ScanDay opens data.dat for ReminderScan
 * or leaves the day to CatchUpScan, then adds the reminders coming up; run.today must be set
 * before it. WriteWeekdayLine replaces run.today with the date at that moment.
 */
#include "display/display_flow.h"

#include "display/catch_up.h"
#include "display/coming_up.h"
#include "host/graph/graph.h"

namespace {

// Today takes records of another month and day: 29 February's under a leap-day rule.
bool TakesOtherDates(const dos::Date& today, LeapDay leap_day) {
  MonthDay due[2];
  return MonthDaysDueOn(today, leap_day, due) > 1;
}

}  // namespace

bool IsDue(const ReminderRecord& record, const dos::Date& today, LeapDay leap_day) {
  return IsDueOn(record.month, record.day, today, leap_day);
}

void ReadTodaysDate(DaymindRun& run) { run.today = dos::GetDate(); }

void OpenReminderFile(DaymindRun& run) {
  rt::BindName(run.reminder_file, kReminderFileName);
  rt::OpenForReading(run.reminder_file);
  rt::IOCheck();
}

void ReminderScan(DaymindRun& run) {
  const dos::Date& today = run.today;
  const LeapDay leap_day = run.options.leap_day;
  // Skipping looks for a single month and day. On 1 March 2029 under kMar1 it would pass over the
  // 2/29 records, which are due as well.
  const bool other_dates = TakesOtherDates(today, leap_day);
  for (;;) {
    // Not due, not copied; a day that takes other dates reads every record.
    if (!other_dates) SkipRemindersNotOn(run.reminder_file, today.month, today.day);
    if (!ReadReminder(run.reminder_file, &run.record)) break;
    if (IsDue(run.record, today, leap_day)) run.show(run, run.record.message, {}, nullptr);
  }
  rt::Close(run.reminder_file);
  rt::IOCheck();
}

void ScanDay(DaymindRun& run) {
  if (run.options.catch_up) {
    CatchUpScan(run);
  } else {
    OpenReminderFile(run);
    ReminderScan(run);
  }
  if (run.options.warn_days > 0) ComingUpScan(run);
}

void WriteWeekdayLine(DaymindRun& run) {
  graph::CloseGraph();
  // A reminder can wait for Enter past midnight, so the scan's date may be out of date by now.
  ReadTodaysDate(run);
  rt::WriteLine(rt::Output(), WeekdayName(run.today.day_of_week), '-', run.today.month, '/',
                run.today.day, '/', run.today.year);
  rt::IOCheck();
}
