/*
 * Checks the calendar functions against hand-written dates and against each other. The day-number
 * test uses DayAfter as its reference, so a fault in either can show there. The leap-day tests
 * follow the rule from a single date up to the table for a whole run of days.
 */
#include "display/due_dates.h"

#include <utility>

#include <gtest/gtest.h>

namespace {

bool Same(const dos::Date& a, const dos::Date& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day &&
         a.day_of_week == b.day_of_week;
}

TEST(DueDates, DayAfterAndBeforeAcrossMonthsYearsAndLeapDays) {
  // Each pair is read both ways, forward with DayAfter and back with DayBefore. 1900 has no leap
  // day and 2000 has one, which covers both century rules.
  const dos::Date pairs[][2] = {
      {{2029, 3, 9, 5}, {2029, 3, 10, 6}},   {{2029, 3, 10, 6}, {2029, 3, 11, 0}},
      {{2029, 1, 31, 3}, {2029, 2, 1, 4}},   {{2029, 4, 30, 1}, {2029, 5, 1, 2}},
      {{2029, 12, 31, 1}, {2030, 1, 1, 2}},  {{2028, 2, 28, 1}, {2028, 2, 29, 2}},
      {{2028, 2, 29, 2}, {2028, 3, 1, 3}},   {{2029, 2, 28, 3}, {2029, 3, 1, 4}},
      {{1900, 2, 28, 3}, {1900, 3, 1, 4}},   {{2000, 2, 28, 1}, {2000, 2, 29, 2}},
  };
  for (const auto& pair : pairs) {
    EXPECT_TRUE(Same(DayAfter(pair[0]), pair[1])) << pair[0].month << "/" << pair[0].day;
    EXPECT_TRUE(Same(DayBefore(pair[1]), pair[0])) << pair[1].month << "/" << pair[1].day;
  }
}

TEST(DueDates, DayNumbersCountDaysAndGiveTheDateBack) {
  EXPECT_EQ(DayNumber({1970, 1, 1, 4}), 0);
  // No 29 February lies between these two dates; the next pair spans the one in 2028.
  EXPECT_EQ(DayNumber({2029, 3, 9, 5}) - DayNumber({2028, 3, 9, 4}), 365);
  EXPECT_EQ(DayNumber({2028, 3, 9, 4}) - DayNumber({2027, 3, 9, 2}), 366);
  dos::Date date{1899, 12, 25, 1};
  // Runs from 25 December 1899 to 7 January 2101, through negative numbers, zero, and the ends of
  // February in 1900, 2000 and 2100. The weekday is compared every time.
  for (int32_t n = DayNumber(date); n < DayNumber({2101, 1, 8, 6}); ++n) {
    ASSERT_TRUE(Same(DateOfDayNumber(n), date)) << date.year << "-" << date.month << "-" << date.day;
    date = DayAfter(date);
  }
}

TEST(DueDates, TwentyNinthOfFebruaryUnderEachRule) {
  const dos::Date feb28{2029, 2, 28, 3}, mar1{2029, 3, 1, 4};
  const dos::Date leap_feb28{2028, 2, 28, 1}, leap_mar1{2028, 3, 1, 3};
  struct Case {
    dos::Date date;
    LeapDay rule;
    bool due;
  };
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
    // On 29 February the record is due as the date's own, so one entry is expected even though due
    // is true.
    EXPECT_EQ(n, c.due && !own ? 2 : 1) << c.date.year << "/" << c.date.month;
    // Packs month and day into one number to compare them together: 29 February is 229.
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
  EXPECT_EQ(march9.day[1], 365);
  const DueDays::Days& leap = days.On(2, 29);
  ASSERT_EQ(leap.count, 1);
  // 9 March 2030 is day 365, and 28 February lies nine days earlier: 365 - 9 = 356.
  EXPECT_EQ(leap.day[0], 356);  // 28 February 2030
  EXPECT_EQ(days.On(2, 28).count, 1);
  // 13 and -1 fall outside the table, and On answers them with the empty entry. The other three
  // have places of their own in it that no real date fills.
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
