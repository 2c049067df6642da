/*
 * Steps dates, converts them to and from a running count of days, and decides which months and
 * days fall due on a date. DayAfter and DayBefore carry the weekday along, while DateOfDayNumber
 * works it out from the count. The leap-day rule is applied in IsDueOn alone: MonthDaysDueOn asks
 * it, and DueDays walks its run with both DayAfter and MonthDaysDueOn. Dates are taken as valid
 * and are not checked.
 */
#include "display/due_dates.h"

#include "shared/reminder_file_records.h"

namespace {

constexpr int kFebruary = 2;
constexpr int kMarch = 3;
constexpr int kDecember = 12;
constexpr int kLeapDay = 29;

// Indexed by day_of_week, so Sunday must stay at 0.
const char* const kWeekdayNames[] = {"sunday",   "monday", "tuesday", "wednesday",
                                     "thursday", "friday", "saturday"};

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  if (month == kFebruary && !IsLeapYear(year)) return kLeapDay - 1;
  return DaysInMonth(month);  // any year's most
}

dos::Date DayAfter(const dos::Date& date) {
  dos::Date next = date;
  next.day_of_week = uint16_t((date.day_of_week + 1) % 7);
  if (date.day < DaysInMonth(date.year, date.month)) {
    ++next.day;
    return next;
  }
  next.day = 1;
  if (date.month < kDecember) {
    ++next.month;
  } else {
    next.month = 1;
    ++next.year;
  }
  return next;
}

dos::Date DayBefore(const dos::Date& date) {
  dos::Date before = date;
  // Adding 6 is one day back modulo 7 without going below zero: Sunday, 0, becomes 6.
  before.day_of_week = uint16_t((date.day_of_week + 6) % 7);
  if (date.day > 1) {
    --before.day;
    return before;
  }
  if (date.month > 1) {
    --before.month;
  } else {
    before.month = kDecember;
    --before.year;
  }
  // Needs the month and year already stepped back: from 1 March 2028 it asks for February 2028 and
  // gets 29.
  before.day = uint16_t(DaysInMonth(before.year, before.month));
  return before;
}

// The civil calendar's day count, in eras of 400 years that begin on 1 March.
int32_t DayNumber(const dos::Date& date) {
  // January and February count with the year before, which puts the leap day at the end of the
  // year, after all the month offsets.
  const int32_t year = int32_t{date.year} - (date.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so negative years are shifted first to round down.
  const int32_t era = (year >= 0 ? year : year - 399) / 400;
  const int32_t year_of_era = year - era * 400;
  const int32_t month = date.month > 2 ? date.month - 3 : date.month + 9;
  // The days before each month, counted from March: 0 for March, 31 for April, 61 for May.
  const int32_t day_of_year = (153 * month + 2) / 5 + int32_t{date.day} - 1;
  const int32_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

dos::Date DateOfDayNumber(int32_t number) {
  const int32_t z = number + 719468;
  const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int32_t day_of_era = z - era * 146097;
  // Takes the leap days out before dividing by 365. The last term matters on the era's final day:
  // 146096 becomes 145999, year 399 and not 400.
  const int32_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int32_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int32_t month = (5 * day_of_year + 2) / 153;
  dos::Date date;
  date.day = uint16_t(day_of_year - (153 * month + 2) / 5 + 1);
  date.month = uint16_t(month < 10 ? month + 3 : month - 9);
  date.year = uint16_t(year_of_era + era * 400 + (date.month <= 2 ? 1 : 0));
  // The remainder of a negative number can be negative, hence the 7: day -1 gives 10 % 7 = 3, a
  // Wednesday.
  date.day_of_week = uint16_t(((number % 7) + 7 + 4) % 7);  // 1 January 1970 was a Thursday
  return date;
}

bool IsDueOn(int32_t month, int32_t day, const dos::Date& date, LeapDay leap_day) {
  if (month == int32_t{date.month} && day == int32_t{date.day}) return true;
  if (month != kFebruary || day != kLeapDay || IsLeapYear(date.year)) return false;
  switch (leap_day) {
    case LeapDay::kNowhere:
      return false;
    case LeapDay::kFeb28:
      return date.month == kFebruary && date.day == 28;
    case LeapDay::kMar1:
      return date.month == kMarch && date.day == 1;
  }
  return false;
}

int MonthDaysDueOn(const dos::Date& date, LeapDay leap_day, MonthDay out[2]) {
  out[0] = {date.month, date.day};
  const bool own = date.month == kFebruary && date.day == kLeapDay;
  // On 29 February itself IsDueOn is true by plain equality; without this test the date would be
  // listed twice.
  if (own || !IsDueOn(kFebruary, kLeapDay, date, leap_day)) return 1;
  out[1] = {kFebruary, kLeapDay};
  return 2;
}

DueDays::DueDays(const dos::Date& first, int days, LeapDay leap_day) {
  dos::Date date = first;
  for (int i = 0; i < days; ++i, date = DayAfter(date)) {
    MonthDay due[2];
    for (int k = 0, n = MonthDaysDueOn(date, leap_day, due); k < n; ++k) {
      Days& on = due_[due[k].month][due[k].day];
      // Only the first count entries of day are ever set. Past kMostDays further days are dropped,
      // though the date still enters dates_.
      if (on.count < kMostDays) on.day[on.count++] = i;
      dates_.Add(due[k].month, due[k].day);
    }
  }
}

const char* WeekdayName(uint16_t day_of_week) {
  return day_of_week < 7 ? kWeekdayNames[day_of_week] : "";
}

std::string DateText(const dos::Date& date) {
  return std::string(WeekdayName(date.day_of_week)) + '-' + std::to_string(date.month) + '/' +
         std::to_string(date.day) + '/' + std::to_string(date.year);
}
