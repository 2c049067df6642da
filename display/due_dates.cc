/*
 * Decides which records a date takes, 29 February's among them where a leap-day rule moves them,
 * and writes dates as text. DueDays walks a run of days through MonthDaysDueOn and keeps the
 * answers for later lookups by month and day.
 */
#include "display/due_dates.h"

namespace {

constexpr int kFebruary = 2;
constexpr int kLeapDay = 29;

const char* const kWeekdayNames[] = {"sunday",   "monday", "tuesday", "wednesday",
                                     "thursday", "friday", "saturday"};

}  // namespace

bool IsDueOn(int32_t month, int32_t day, const dos::Date& date, LeapDay leap_day) {
  // Compared as 32-bit numbers, so a record's -1 does not equal a date's 65535.
  if (month == int32_t{date.month} && day == int32_t{date.day}) return true;
  return month == kFebruary && day == kLeapDay && TakesLeapDay(date, leap_day);
}

int MonthDaysDueOn(const dos::Date& date, LeapDay leap_day, MonthDay out[2]) {
  out[0] = {date.month, date.day};
  const bool own = date.month == kFebruary && date.day == kLeapDay;
  // IsDueOn is true on 29 February itself too; without own that day would be listed twice.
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
