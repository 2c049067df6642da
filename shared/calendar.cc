/*
 * Answers calendar questions by pure arithmetic, with no state of its own. Month lengths and leap
 * years feed the single-day step of DayAfter, while DayNumber and DateOfDayNumber convert between
 * dates and a running count without a loop. Those two are inverses and must change together, since
 * they share the March-based year and the same offsets. The leap-day functions decide which date
 * stands in for 29 February.
 */
#include "shared/calendar.h"

namespace {

constexpr int kFebruary = 2;
constexpr int kMarch = 3;
constexpr int kDecember = 12;
constexpr int kLeapDay = 29;

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int month) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 ? kDays[month - 1] : 0;
}

int DaysInMonth(int year, int month) {
  if (month == kFebruary && !IsLeapYear(year)) return kLeapDay - 1;
  return DaysInMonth(month);
}

bool IsPossibleDate(int month, int day) { return day >= 1 && day <= DaysInMonth(month); }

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

// The civil calendar's day count, in eras of 400 years that begin on 1 March.
int32_t DayNumber(const dos::Date& date) {
  const int32_t year = int32_t{date.year} - (date.month <= 2 ? 1 : 0);
  // Division truncates toward zero, so a negative year is shifted first to round down: year -1,
  // which January of year 0 gives, becomes -400 / 400 = -1.
  const int32_t era = (year >= 0 ? year : year - 399) / 400;
  const int32_t year_of_era = year - era * 400;
  const int32_t month = date.month > 2 ? date.month - 3 : date.month + 9;
  // Counting from March puts the leap day last, so month starts need no leap test: 1 March 1970
  // gives day_of_year 0 and, with era 4 and year_of_era 370, day number 59.
  const int32_t day_of_year = (153 * month + 2) / 5 + int32_t{date.day} - 1;
  const int32_t day_of_era = year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

dos::Date DateOfDayNumber(int32_t number) {
  const int32_t z = number + 719468;
  const int32_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int32_t day_of_era = z - era * 146097;
  // The terms take out leap days before dividing: on an era's last day, 146096, they leave 145999,
  // so the result is 399 and not 400.
  const int32_t year_of_era =
      (day_of_era - day_of_era / 1460 + day_of_era / 36524 - day_of_era / 146096) / 365;
  const int32_t day_of_year = day_of_era - (365 * year_of_era + year_of_era / 4 - year_of_era / 100);
  const int32_t month = (5 * day_of_year + 2) / 153;
  dos::Date date;
  date.day = uint16_t(day_of_year - (153 * month + 2) / 5 + 1);
  date.month = uint16_t(month < 10 ? month + 3 : month - 9);
  date.year = uint16_t(year_of_era + era * 400 + (date.month <= 2 ? 1 : 0));
  // number % 7 can be as low as -6, hence the + 7.
  date.day_of_week = uint16_t(((number % 7) + 7 + 4) % 7);  // 1 January 1970 was a Thursday
  return date;
}

bool ParseLeapDay(std::string_view text, LeapDay* leap_day) {
  if (text == "feb28") *leap_day = LeapDay::kFeb28;
  else if (text == "mar1") *leap_day = LeapDay::kMar1;
  else return false;
  return true;
}

bool TakesLeapDay(const dos::Date& date, LeapDay leap_day) {
  if (IsLeapYear(date.year)) return false;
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
