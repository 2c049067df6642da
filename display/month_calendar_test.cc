/*
 * Pins one page's text in full and the day counts of several, then tests marks against a plain
 * page of the same months, with the C locale's names wherever text is compared, so that the
 * machine's own locale has no say.
 */
#include "display/month_calendar.h"

#include <gtest/gtest.h>

#include <string>

namespace {

term::CalendarNames CNames() {
  term::CalendarNames names;
  EXPECT_TRUE(term::CalendarNamesOf("C", &names));
  return names;
}

TEST(MonthCalendar, OneMonthIsEightLinesOfTwentyTwoColumns) {
  // February 2026 begins on a Sunday and fills four weeks: two rows stay blank.
  const std::string expected =
      "   February 2026      \n"
      "Su Mo Tu We Th Fr Sa  \n"
      " 1  2  3  4  5  6  7  \n"
      " 8  9 10 11 12 13 14  \n"
      "15 16 17 18 19 20 21  \n"
      "22 23 24 25 26 27 28  \n"
      "                      \n"
      "                      \n";
  EXPECT_EQ(MonthCalendar({2026, 2, 1}, CNames()), expected);
}

TEST(MonthCalendar, DaysOfAPageAcrossAYearEndAndLeapDays) {
  struct Case {
    CalendarPage page;
    int days;
  };
  // 2100 is divisible by 100 but not by 400, so its February has 28 days; 2000 is divisible by 400
  // and has 29. Twelve months from March 2027 take in 29 February 2028, hence 366.
  const Case cases[] = {
      {{2029, 3, 1}, 31},  {{2028, 2, 1}, 29},   {{2029, 2, 1}, 28},  {{2100, 2, 1}, 28},
      {{2000, 2, 1}, 29},  {{2029, 12, 2}, 62},  {{2029, 1, 12}, 365}, {{2027, 3, 12}, 366},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DaysOnPage(c.page), c.days) << c.page.year << "-" << c.page.month;
}

TEST(MonthCalendar, AMarkedDayHasItsTwoColumnsBetweenItsForms) {
  const CalendarPage page{2029, 12, 2};  // December 2029 and January 2030
  MarkForms forms;
  forms.before[kHasReminder] = "<R>";
  forms.before[kIsToday] = "<T>";
  forms.before[kHasReminder | kIsToday] = "<RT>";
  forms.after = "</>";
  DayMarks marks(size_t(DaysOnPage(page)), kUnmarked);
  marks[0] = kHasReminder;               // 1 December
  marks[8] = kIsToday;                   // 9 December
  marks[30] = kHasReminder | kIsToday;   // 31 December
  // December fills indexes 0 to 30, so 15 January is at 31 + 14 = 45.
  marks[31 + 14] = kHasReminder;         // 15 January
  const std::string plain = MonthCalendar(page, CNames());
  const std::string marked = MonthCalendar(page, CNames(), marks, forms);
  for (const char* day : {"<R> 1</>", "<T> 9</>", "<RT>31</>", "<R>15</>"})
    EXPECT_NE(marked.find(day), std::string::npos) << day << "\n" << marked;
  // With the forms erased, the rest has to equal the plain page: marks take no columns of their
  // own.
  std::string unmarked = marked;
  for (const std::string form : {"<RT>", "<R>", "<T>", "</>"})
    for (size_t at; (at = unmarked.find(form)) != std::string::npos;)
      unmarked.erase(at, form.size());
  EXPECT_EQ(unmarked, plain);
  // Without forms to show them, marks change nothing.
  EXPECT_EQ(MonthCalendar(page, CNames(), marks, MarkForms{}), plain);
}

}  // namespace
