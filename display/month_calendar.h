// A calendar of months laid out as the traditional `cal` lays them: months side by side
// in rows of three, each twenty columns and a gap of two, a heading, the weekdays, six
// rows of weeks. A page that begins a quarter and holds three months or more is headed by
// the year (again at each January) and names the months alone; any other names each
// month with its year.
#ifndef DISPLAY_MONTH_CALENDAR_H_
#define DISPLAY_MONTH_CALENDAR_H_

#include <string>

#include "display/calendar_marks.h"
#include "host/terminal/calendar_names.h"

struct CalendarPage {
  int year = 0;
  int month = 1;    // the first month, 1 to 12
  int months = 1;   // how many, 1 to 12
};

// The days of the page's months, from the first month's 1st to the last month's end.
int DaysOnPage(const CalendarPage& page);

// The page's lines, each ended by LF. With marks (one for each day of the page) and forms
// to show them, each marked day's two columns stand between its forms.
std::string MonthCalendar(const CalendarPage& page, const term::CalendarNames& names,
                          const DayMarks& marks = {}, const MarkForms& forms = {});

#endif  // DISPLAY_MONTH_CALENDAR_H_
