#include "display/display_flow.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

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
  DaymindRun run(DaymindOptions{});
  for (sys_days day = 2028y / January / 1; day < sys_days{2030y / January / 1}; day += days{1}) {
    const year_month_day date{day};
    g_today = {static_cast<uint16_t>(int{date.year()}), static_cast<uint16_t>(unsigned{date.month()}),
               static_cast<uint16_t>(unsigned{date.day()}),
               static_cast<uint16_t>(weekday{day}.c_encoding())};
    rt::TextFile& out = rt::Output();
    rt::BindName(out, "line.txt");
    rt::Create(out);
    WriteWeekdayLine(run);
    rt::Close(out);
    ASSERT_EQ(rt::TakeIOResult(), 0);
    ASSERT_EQ(drive.Get("line.txt"), Expected(g_today));
  }
}

// The day's work run for one date after another in one process, as a watcher runs it: each
// scan opens and closes the file anew and matches against the date it is given, under the
// run's leap-day rule, and with --catch-up each completed day counts for the next.
std::vector<std::string> g_shown;
void Record(const DaymindRun&, const std::string& message, std::string_view due,
            SentNotifications*) {
  g_shown.push_back(due.empty() ? message : message + " late " + std::string(due));
}

TEST(DayScanTest, RunsForOneDateAfterAnotherInOneProcess) {
  CleanIOResult clean;
  TempDrive drive;
  drive.Put("data.dat", "nine\r\n3\r\n9\r\nten\r\n3\r\n10\r\nleap\r\n2\r\n29\r\n"
                        "nine again\r\n3\r\n9\r\n");
  const dos::Date march1{2029, 3, 1, 4}, march9{2029, 3, 9, 5}, march10{2029, 3, 10, 6},
      march12{2029, 3, 12, 1};
  using Shown = std::vector<std::string>;
  struct Case {
    dos::Date today;
    Shown shown;
  };
  DaymindOptions options;
  options.leap_day = LeapDay::kMar1;
  const Case plain[] = {{march9, {"nine", "nine again"}}, {march10, {"ten"}},
                        {march9, {"nine", "nine again"}}, {march1, {"leap"}}};
  DaymindRun run(options);
  run.show = Record;
  for (const Case& c : plain) {
    g_shown.clear();
    run.today = c.today;
    ScanDay(run);
    EXPECT_EQ(rt::TakeIOResult(), 0);
    EXPECT_EQ(g_shown, c.shown) << DateText(c.today);
  }
  options.catch_up = true;
  const Case catching_up[] = {{march1, {"leap"}}, {march9, {"nine", "nine again"}},
                              {march9, {}},
                              {march12, {"ten late saturday-3/10/2029"}}};
  DaymindRun watching(options);
  watching.show = Record;
  watching.state_file.emplace(drive.Path("state"), "/the/drive");
  for (const Case& c : catching_up) {
    g_shown.clear();
    watching.today = c.today;
    ScanDay(watching);
    MarkCompletedStart(watching);
    EXPECT_EQ(rt::TakeIOResult(), 0);
    EXPECT_EQ(g_shown, c.shown) << DateText(c.today);
  }
}

// A reminder put off (Tomorrow) comes on the screen at the next day's start as a late one,
// again at a start that did not complete, and no more once one completed.
TEST(DayScanTest, WhatWasPutOffIsShownUntilAStartCompletes) {
  CleanIOResult clean;
  TempDrive drive;
  drive.Put("data.dat", "nine\r\n3\r\n9\r\nten\r\n3\r\n10\r\n");
  const dos::Date march9{2029, 3, 9, 5}, march10{2029, 3, 10, 6};
  DaymindOptions options;
  options.catch_up = true;
  DaymindRun run(options);
  run.show = Record;
  run.state_file.emplace(drive.Path("state"), "/the/drive");
  CatchUpState state(march9, {{RecordDigest({"nine", 3, 9}), 1}});
  PutOffTo(&state, march10, CatchUpPlan::Due{"nine", march9, RecordDigest({"nine", 3, 9}), 1});
  ASSERT_EQ(run.state_file->Update([&](const auto&) { return FormatCatchUpState(state); }), "");
  run.today = march10;
  using Shown = std::vector<std::string>;
  for (bool completes : {false, true}) {
    g_shown.clear();
    ScanDay(run);
    if (completes) MarkCompletedStart(run);
    EXPECT_EQ(g_shown, (Shown{"nine late friday-3/9/2029", "ten"})) << completes;
  }
  g_shown.clear();
  ScanDay(run);
  EXPECT_EQ(g_shown, Shown{});
  EXPECT_EQ(rt::TakeIOResult(), 0);
}

}  // namespace
