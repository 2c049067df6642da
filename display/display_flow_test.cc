#include "display/display_flow.h"

#include <gtest/gtest.h>

#include "testing/temp_drive.h"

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

// A week of real dates, Sunday the 4th of March 2029 to Saturday the 10th, and the 1st of
// May: the line names the day the date service gives and writes the date without zeros.
const dos::Date kDates[] = {{2029, 3, 4, 0}, {2029, 3, 5, 1}, {2029, 3, 6, 2}, {2029, 3, 7, 3},
                            {2029, 3, 8, 4}, {2029, 3, 9, 5}, {2029, 3, 10, 6}, {2029, 5, 1, 2}};
size_t g_date = 0;
dos::Date Clock() { return kDates[g_date]; }

TEST(WeekdayLineTest, NamesTheDayAndWritesTheDateWithoutZerosOrSpaces) {
  const char* const lines[] = {"sunday-3/4/2029\r\n",    "monday-3/5/2029\r\n",
                               "tuesday-3/6/2029\r\n",   "wednesday-3/7/2029\r\n",
                               "thursday-3/8/2029\r\n",  "friday-3/9/2029\r\n",
                               "saturday-3/10/2029\r\n", "tuesday-5/1/2029\r\n"};
  dos::SetClockForTesting(Clock);
  for (g_date = 0; g_date < std::size(kDates); ++g_date) {
    TempDrive drive;
    rt::TextFile& out = rt::Output();
    rt::BindName(out, "line.txt");
    rt::Create(out);
    WriteWeekdayLine();
    rt::Close(out);
    EXPECT_EQ(rt::TakeIOResult(), 0);
    EXPECT_EQ(drive.Get("line.txt"), lines[g_date]);
  }
  dos::SetClockForTesting(nullptr);
}

}  // namespace
