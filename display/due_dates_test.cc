/*
 * Checks the leap-day rules around the end of February in 2028, a leap year, and in 2029, which is
 * not, then the lookups over a run of 366 days. The fourth number of a date is its weekday,
 * counted from sunday as 0.
 */
#include "display/due_dates.h"

#include <utility>

#include <gtest/gtest.h>

namespace {

TEST(DueDates, TwentyNinthOfFebruaryUnderEachRule) {
  const dos::Date feb28{2029, 2, 28, 3}, mar1{2029, 3, 1, 4};
  const dos::Date leap_feb28{2028, 2, 28, 1}, leap_mar1{2028, 3, 1, 3};
  struct Case {
    dos::Date date;
    LeapDay rule;
    bool due;
  };
  // In 2028 neither rule moves anything, because the year has a 29 February of its own.
  const Case cases[] = {
      {feb28, LeapDay::kNowhere, false}, {mar1, LeapDay::kNowhere, false},
      {feb28, LeapDay::kFeb28, true},    {mar1, LeapDay::kFeb28, false},
      {feb28, LeapDay::kMar1, false},    {mar1, LeapDay::kMar1, true},
      {leap_feb28, LeapDay::kFeb28, false}, {leap_mar1, LeapDay::kMar1, false},
      {{2028, 2, 29, 2}, LeapDay::kNowhere, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsDueOn(2, 29, c.date, c.rule), c.due) << c.date.year << "/" << c.date.month;
    // The date's own month and day first, then 29 February where the rule brings it.
    MonthDay due[2];
    const bool own = c.date.month == 2 && c.date.day == 29;
    const int n = MonthDaysDueOn(c.date, c.rule, due);
    // 29 February is due but counts once, since it is the date's own entry.
    EXPECT_EQ(n, c.due && !own ? 2 : 1) << c.date.year << "/" << c.date.month;
    EXPECT_EQ(due[0].month * 100 + due[0].day, c.date.month * 100 + c.date.day);
    if (n == 2) {
      EXPECT_EQ(due[1].month * 100 + due[1].day, 229);
    }
  }
  EXPECT_TRUE(IsDueOn(2, 28, feb28, LeapDay::kFeb28));  // its own records stay
}

TEST(DueDates, DaysOfAYearOnWhichEachDateIsDue) {
  // 366 days from 9 March 2029: 9 March twice, 29 February on 28 February 2030.
  const DueDays days({2029, 3, 9, 5}, 366, LeapDay::kFeb28);
  const DueDays::Days& march9 = days.On(3, 9);
  ASSERT_EQ(march9.count, 2);
  EXPECT_EQ(march9.day[0], 0);
  // 9 March 2030, the last day of the run; no 29 February lies between.
  EXPECT_EQ(march9.day[1], 365);
  const DueDays::Days& leap = days.On(2, 29);
  ASSERT_EQ(leap.count, 1);
  // Nine days before day 365.
  EXPECT_EQ(leap.day[0], 356);  // 28 February 2030
  EXPECT_EQ(days.On(2, 28).count, 1);
  // 13 and -1 lie outside the table, -1 because it becomes a huge unsigned number; the other three
  // land on entries that no day filled.
  for (const auto& never : {std::pair{13, 1}, {2, 30}, {0, 5}, {-1, 9}, {3, 0}})
    EXPECT_EQ(days.On(never.first, never.second).count, 0) << never.first << "/" << never.second;
  EXPECT_TRUE(days.Dates().Has(2, 29));
  EXPECT_FALSE(days.Dates().Has(2, 30));
}

TEST(DueDates, DateTextAsTheWeekdayLine) {
  EXPECT_EQ(DateText({2029, 3, 9, 5}), "friday-3/9/2029");
  EXPECT_EQ(DateText({2030, 12, 31, 2}), "tuesday-12/31/2030");
}

}  // namespace
