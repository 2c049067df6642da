#include "display/due_dates.h"

namespace {

constexpr int kFebruary = 2;
constexpr int kMarch = 3;
constexpr int kDecember = 12;
constexpr int kLeapDay = 29;

const char* const kWeekdayNames[] = {"sunday",   "monday", "tuesday", "wednesday",
                                     "thursday", "friday", "saturday"};

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > kDecember) return 0;
  return month == kFebruary && IsLeapYear(year) ? kLeapDay : kDays[month - 1];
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
  before.day = uint16_t(DaysInMonth(before.year, before.month));
  return before;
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

const char* WeekdayName(uint16_t day_of_week) {
  return day_of_week < 7 ? kWeekdayNames[day_of_week] : "";
}

std::string DateText(const dos::Date& date) {
  return std::string(WeekdayName(date.day_of_week)) + '-' + std::to_string(date.month) + '/' +
         std::to_string(date.day) + '/' + std::to_string(date.year);
}
