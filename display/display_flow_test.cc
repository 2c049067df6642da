#include "display/display_flow.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <string>

#include <gtest/gtest.h>

#include "testing/temp_drive.h"
#include "testing/test_hooks.h"

namespace {

TEST(MatchRuleTest, SignedRecordAgainstUnsignedToday) {
  const dos::Date march9{2029, 3, 9, 5};
  struct Case {
    int16_t month, day;
    bool due;
  };
  const Case cases[] = {
      {3, 9, true},    {3, 10, false}, {4, 9, false}, {-1, 9, false}, {3, 0, false},
      {int16_t(65539 & 0xFFFF), 9, true},  // 65539 read into a 16-bit field is 3
      {int16_t(-65533), 9, true},          // so is -65533
  };
  for (const Case& c : cases) {
    ReminderRecord record{"m", c.month, c.day};
    EXPECT_EQ(IsDue(record, march9), c.due) << c.month << "/" << c.day;
  }
  // -1 in 16 bits is 65535: compared without wrap-around it never matches.
  const dos::Date far_month{2029, 65535, 9, 5};
  EXPECT_FALSE(IsDue(ReminderRecord{"m", -1, 9}, far_month));
}

// Every day of a leap year and of the year after: the line names the weekday the date
// service gives, as the C library's calendar names it (lowercase), and writes the date
// without zeros or spaces.
dos::Date g_today;
dos::Date Today() { return g_today; }

std::string Expected(const dos::Date& date) {
  std::tm tm{};
  tm.tm_wday = date.day_of_week;
  char name[16];
  size_t n = std::strftime(name, sizeof name, "%A", &tm);  // the "C" locale's English name
  for (size_t i = 0; i < n; ++i) name[i] = static_cast<char>(std::tolower(name[i]));
  return std::string(name, n) + "-" + std::to_string(date.month) + "/" +
         std::to_string(date.day) + "/" + std::to_string(date.year) + "\r\n";
}

TEST(WeekdayLineTest, NamesTheDayAndWritesTheDateWithoutZerosOrSpaces) {
  using namespace std::chrono;
  CleanIOResult clean;
  ClockInPlace clock(Today);
  TempDrive drive;
  for (sys_days day = 2028y / January / 1; day < sys_days{2030y / January / 1}; day += days{1}) {
    const year_month_day date{day};
    g_today = {static_cast<uint16_t>(int{date.year()}), static_cast<uint16_t>(unsigned{date.month()}),
               static_cast<uint16_t>(unsigned{date.day()}),
               static_cast<uint16_t>(weekday{day}.c_encoding())};
    rt::TextFile& out = rt::Output();
    rt::BindName(out, "line.txt");
    rt::Create(out);
    WriteWeekdayLine();
    rt::Close(out);
    ASSERT_EQ(rt::TakeIOResult(), 0);
    ASSERT_EQ(drive.Get("line.txt"), Expected(g_today));
  }
}

}  // namespace
