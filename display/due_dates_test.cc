#include "display/due_dates.h"

#include <gtest/gtest.h>

namespace {

bool Same(const dos::Date& a, const dos::Date& b) {
  return a.year == b.year && a.month == b.month && a.day == b.day &&
         a.day_of_week == b.day_of_week;
}

TEST(DueDates, DayAfterAndBeforeAcrossMonthsYearsAndLeapDays) {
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
  EXPECT_EQ(DayNumber({2029, 3, 9, 5}) - DayNumber({2028, 3, 9, 4}), 365);
  EXPECT_EQ(DayNumber({2028, 3, 9, 4}) - DayNumber({2027, 3, 9, 2}), 366);
  dos::Date date{1899, 12, 25, 1};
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
  for (const Case& c : cases)
    EXPECT_EQ(IsDueOn(2, 29, c.date, c.rule), c.due) << c.date.year << "/" << c.date.month;
  EXPECT_TRUE(IsDueOn(2, 28, feb28, LeapDay::kFeb28));  // its own records stay
}

TEST(DueDates, DateTextAsTheWeekdayLine) {
  EXPECT_EQ(DateText({2029, 3, 9, 5}), "friday-3/9/2029");
  EXPECT_EQ(DateText({2030, 12, 31, 2}), "tuesday-12/31/2030");
}

}  // namespace
