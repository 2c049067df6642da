#include "display/display_flow.h"

#include "display/reminder_screen.h"
#include "host/graph/graph.h"

namespace {

dos::Date g_today;
rt::TextFile g_reminder_file;
ReminderRecord g_record;
LeapDay g_leap_day = LeapDay::kNowhere;

// Today takes records of another month and day: 29 February's under a leap-day rule.
bool TakesOtherDates(const dos::Date& today) {
  MonthDay due[2];
  return MonthDaysDueOn(today, g_leap_day, due) > 1;
}

}  // namespace

bool IsDue(const ReminderRecord& record, const dos::Date& today, LeapDay leap_day) {
  return IsDueOn(record.month, record.day, today, leap_day);
}

void SetLeapDay(LeapDay leap_day) { g_leap_day = leap_day; }

void ReadTodaysDate() { g_today = dos::GetDate(); }

void OpenReminderFile() {
  rt::BindName(g_reminder_file, kReminderFileName);
  rt::OpenForReading(g_reminder_file);
  rt::IOCheck();
}

void ReminderScan() {
  const bool other_dates = TakesOtherDates(g_today);
  for (;;) {
    // Not due, not copied; a day that takes other dates reads every record.
    if (!other_dates) SkipRemindersNotOn(g_reminder_file, g_today.month, g_today.day);
    if (!ReadReminder(g_reminder_file, &g_record)) break;
    if (IsDue(g_record, g_today, g_leap_day)) ShowReminder(g_record.message);
  }
  rt::Close(g_reminder_file);
  rt::IOCheck();
}

void WriteWeekdayLine() {
  graph::CloseGraph();
  ReadTodaysDate();
  rt::WriteLine(rt::Output(), WeekdayName(g_today.day_of_week), '-', g_today.month, '/',
                g_today.day, '/', g_today.year);
  rt::IOCheck();
}
