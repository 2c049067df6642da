#include "display/display_flow.h"

#include "display/reminder_screen.h"
#include "host/graph/graph.h"

namespace {

dos::Date g_today;
rt::TextFile g_reminder_file;
ReminderRecord g_record;

const char* const kWeekdayNames[] = {"sunday",   "monday", "tuesday", "wednesday",
                                     "thursday", "friday", "saturday"};

}  // namespace

bool IsDue(const ReminderRecord& record, const dos::Date& today) {
  return int32_t{record.month} == int32_t{today.month} && int32_t{record.day} == int32_t{today.day};
}

const char* WeekdayName(uint16_t day_of_week) {
  return day_of_week < 7 ? kWeekdayNames[day_of_week] : "";
}

void ReadTodaysDate() { g_today = dos::GetDate(); }

void OpenReminderFile() {
  rt::BindName(g_reminder_file, kReminderFileName);
  rt::OpenForReading(g_reminder_file);
  rt::IOCheck();
}

void ReminderScan() {
  for (;;) {
    SkipRemindersNotOn(g_reminder_file, g_today.month, g_today.day);  // not due, not copied
    if (!ReadReminder(g_reminder_file, &g_record)) break;
    if (IsDue(g_record, g_today)) ShowReminder(g_record.message);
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
