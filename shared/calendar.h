// The calendar that reminders are reckoned by: the days of a month, leap years, days
// counted from 1 January 1970 with the weekday each falls on, and where a 29 February
// reminder falls in a year without that day, as --leap-day names it (the screen, the
// look-ahead, the catch-up and the calendar export follow the same rule).
#ifndef SHARED_CALENDAR_H_
#define SHARED_CALENDAR_H_

#include <cstdint>
#include <string_view>

#include "host/dos/dos.h"
#include "shared/command_line.h"

bool IsLeapYear(int year);
// The last day of a month: in that year, or in any year (29 for February) without one; 0
// for a month outside 1 to 12.
int DaysInMonth(int month);
int DaysInMonth(int year, int month);
// A month and day that some year has: months 1 to 12, 29 February included.
bool IsPossibleDate(int month, int day);

dos::Date DayAfter(const dos::Date& date);
// Days since 1 January 1970 (negative before), and the date of such a number, its weekday
// included.
int32_t DayNumber(const dos::Date& date);
dos::Date DateOfDayNumber(int32_t number);

enum class LeapDay {
  kNowhere,  // the plain rule: only on a 29 February
  kFeb28,
  kMar1,
};
// "feb28" or "mar1" into *leap_day; false, and *leap_day as it was, for anything else.
bool ParseLeapDay(std::string_view text, LeapDay* leap_day);
// The date stands in for 29 February under the rule: 28 February or 1 March of a year
// without that day.
bool TakesLeapDay(const dos::Date& date, LeapDay leap_day);
// The option that names the rule, in daymind's table and daymedit export's.
inline constexpr cmdline::Option kLeapDayOption = {
    .name = "--leap-day", .takes = cmdline::Takes::kValue, .value = "feb28|mar1",
    .help = "in a year without 29 February, 29 February's\n"
            "reminders fall on 28 February or 1 March\n"};

#endif  // SHARED_CALENDAR_H_
