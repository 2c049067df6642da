/*
 * Prints the calendar and then the reminder lines from one AheadList, which tells both which days
 * to mark and what to list. The file is read before the first write, so a run-time error leaves
 * standard output empty.
 */
#include "display/calendar_page.h"

#include <string>

#include "display/ahead_list.h"
#include "display/calendar_marks.h"
#include "display/month_calendar.h"
#include "host/terminal/abilities.h"
#include "host/terminal/calendar_names.h"
#include "shared/runtime.h"

namespace {

// Each day's marks; none where standard output shows none.
DayMarks MarksOf(const AheadList& list, int days, int today, const MarkForms& forms) {
  DayMarks marks;
  if (!forms.Shown()) return marks;
  marks.resize(size_t(days));
  for (int day = 0; day < days; ++day)
    marks[size_t(day)] = list.HasReminders(day) ? kHasReminder : kUnmarked;
  // The bit is added, as today may have a reminder too. `today` counts from 0: on the 9th it is 8.
  marks[size_t(today)] |= kIsToday;
  return marks;
}

}  // namespace

void WriteCalendarPage(int months, LeapDay leap_day) {
  rt::ReportOnErrorOutput();
  rt::InitRunTime();
  const dos::Date today = dos::GetDate();
  const CalendarPage page{today.year, today.month, months};
  const int days = DaysOnPage(page);
  // The list starts on the 1st, not today, so that its day indexes are also the page's.
  const dos::Date first = DateOfDayNumber(DayNumber({today.year, today.month, 1, 0}));
  AheadList list(first, days, leap_day);
  ReadDueReminders(&list);

  const MarkForms forms = MarkFormsFor(term::StandardOutputAbilities());
  std::string text = MonthCalendar(page, term::LocaleCalendarNames(),
                                   MarksOf(list, days, today.day - 1, forms), forms);
  // An empty line between the months and the reminders' lines, where there are any.
  for (int day = 0; day < days; ++day) {
    if (list.HasReminders(day)) {
      text += '\n';
      break;
    }
  }
  plain::WriteOrStop(text, "daymind");
  WriteAheadLines(list);
  rt::Stop(rt::kExitNormal);
}
