// The dates reminders fall due on, by the calendar (shared/calendar), and a date as the
// weekday line writes it.
#ifndef DISPLAY_DUE_DATES_H_
#define DISPLAY_DUE_DATES_H_

#include <cstdint>
#include <string>

#include "host/dos/dos.h"
#include "shared/calendar.h"
#include "shared/reminder_file_scan.h"


// A record for (month, day) is due on a date whose month and day are equal to them as
// numbers; under a leap-day rule a 29 February record is also due on 28 February or on
// 1 March of a year without 29 February.
bool IsDueOn(int32_t month, int32_t day, const dos::Date& date, LeapDay leap_day);
// The months and days due on a date: its own, then 29 February where the leap-day rule puts
// it on this date. How many (1 or 2) it put in out.
struct MonthDay {
  int32_t month, day;
};
int MonthDaysDueOn(const dos::Date& date, LeapDay leap_day, MonthDay out[2]);

// Over a run of days from first (day 0): the days a record of each month and day is due on,
// in order, and the set of the months and days due on some day of the run.
class DueDays {
 public:
  static constexpr int kMostDays = 3;  // 366 days hold a date at most twice
  struct Days {
    int count = 0;
    int day[kMostDays];
  };
  DueDays(const dos::Date& first, int days, LeapDay leap_day);
  // None for a month and day that never exist.
  const Days& On(int32_t month, int32_t day) const {
    if (uint32_t(month) > kLastMonth || uint32_t(day) > kLastDay) return due_[0][0];
    return due_[month][day];
  }
  const MonthDaySet& Dates() const { return dates_; }

 private:
  static constexpr uint32_t kLastMonth = 12;
  static constexpr uint32_t kLastDay = 31;
  Days due_[kLastMonth + 1][kLastDay + 1];  // [0][0] is due on no day
  MonthDaySet dates_;
};

const char* WeekdayName(uint16_t day_of_week);
// "friday-3/9/2029": the weekday, then month, day and year without zeros in front.
std::string DateText(const dos::Date& date);

#endif  // DISPLAY_DUE_DATES_H_
