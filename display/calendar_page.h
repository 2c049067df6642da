// daymind --calendar: the months from the current one as a calendar, then the reminders of
// every day shown, as --ahead lists them.
#ifndef DISPLAY_CALENDAR_PAGE_H_
#define DISPLAY_CALENDAR_PAGE_H_

#include "shared/calendar.h"

constexpr int kMostCalendarMonths = 12;

// Writes the page on standard output, then ends the program. On a terminal the days with
// a reminder and today are marked. The file is read by the display's rules first; a
// run-time error is reported on standard error and nothing is written.
[[noreturn]] void WriteCalendarPage(int months, LeapDay leap_day);

#endif  // DISPLAY_CALENDAR_PAGE_H_
