/*
 * Checks the calendar arithmetic against fixed dates and against itself: DayAfter is pinned on
 * hand-written pairs, then used to walk day by day beside the day numbers.
 */
#include "shared/calendar.h"

#include <gtest/gtest.h>

namespace {

bool Same(const dos::Date& a, const dos::Date& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day &&
         a.day_of_week == b.day_of_week;
}

TEST(Calendar, DayAfterAcrossMonthsYearsAndLeapDays) {
  const dos::Date pairs[][2] = {
      {{2029, 3, 9, 5}, {2029, 3, 10, 6}},   {{2029, 3, 10, 6}, {2029, 3, 11, 0}},
      {{2029, 1, 31, 3}, {2029, 2, 1, 4}},   {{2029, 4, 30, 1}, {2029, 5, 1, 2}},
      {{2029, 12, 31, 1}, {2030, 1, 1, 2}},  {{2028, 2, 28, 1}, {2028, 2, 29, 2}},
      {{2028, 2, 29, 2}, {2028, 3, 1, 3}},   {{2029, 2, 28, 3}, {2029, 3, 1, 4}},
      {{1900, 2, 28, 3}, {1900, 3, 1, 4}},   {{2000, 2, 28, 1}, {2000, 2, 29, 2}},
  };
  for (const auto& pair : pairs)
    EXPECT_TRUE(Same(DayAfter(pair[0]), pair[1])) << pair[0].month << "/" << pair[0].day;
}

TEST(Calendar, DayNumbersCountDaysAndGiveTheDateBack) {
  EXPECT_EQ(DayNumber({1970, 1, 1, 4}), 0);
  // 9 March 2028 falls after that year's 29 February, so this span has no leap day and the next
  // one has.
  EXPECT_EQ(DayNumber({2029, 3, 9, 5}) - DayNumber({2028, 3, 9, 4}), 365);
  EXPECT_EQ(DayNumber({2028, 3, 9, 4}) - DayNumber({2027, 3, 9, 2}), 366);
  dos::Date date{1899, 12, 25, 1};
  // Running from 1899 into 2101 covers negative numbers, the years 1900 and 2100 without a leap
  // day and 2000 with one. ASSERT stops at the first mismatch, as each later date builds on the
  // one before.
  for (int32_t n = DayNumber(date); n < DayNumber({2101, 1, 8, 6}); ++n) {
    ASSERT_TRUE(Same(DateOfDayNumber(n), date)) << date.year << "-" << date.month << "-" << date.day;
    date = DayAfter(date);
  }
}

TEST(Calendar, PossibleDates) {
  EXPECT_TRUE(IsPossibleDate(2, 29));
  EXPECT_TRUE(IsPossibleDate(12, 31));
  EXPECT_TRUE(IsPossibleDate(1, 1));
  EXPECT_FALSE(IsPossibleDate(2, 30));
  EXPECT_FALSE(IsPossibleDate(4, 31));
  EXPECT_FALSE(IsPossibleDate(0, 1));
  EXPECT_FALSE(IsPossibleDate(13, 1));
  EXPECT_FALSE(IsPossibleDate(1, 0));
  EXPECT_FALSE(IsPossibleDate(-1, -1));
}

}  // namespace
