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

TEST(WeekdayNameTest, SundayToSaturday) {
  const char* expected[] = {"sunday",   "monday", "tuesday", "wednesday",
                            "thursday", "friday", "saturday"};
  for (uint16_t d = 0; d < 7; ++d) EXPECT_STREQ(WeekdayName(d), expected[d]);
}

dos::Date FridayMarch9() { return dos::Date{2029, 3, 9, 5}; }
dos::Date TuesdayMay1() { return dos::Date{2029, 5, 1, 2}; }

TEST(WeekdayLineTest, NoLeadingZerosNoSpaces) {
  const std::pair<dos::Date (*)(), const char*> cases[] = {
      {FridayMarch9, "friday-3/9/2029\r\n"}, {TuesdayMay1, "tuesday-5/1/2029\r\n"}};
  for (auto [clock, line] : cases) {
    TempDrive drive;
    dos::SetClockForTesting(clock);
    rt::TextFile& out = rt::Output();
    rt::BindName(out, "line.txt");
    rt::Create(out);
    WriteWeekdayLine();
    rt::Close(out);
    EXPECT_EQ(rt::TakeIOResult(), 0);
    EXPECT_EQ(drive.Get("line.txt"), line);
    dos::SetClockForTesting(nullptr);
  }
}

}  // namespace
