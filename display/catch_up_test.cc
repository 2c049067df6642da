/*
 * Drives a CatchUpPlan the way a start of the program does: it is made from today's date and the
 * state of the last start, is given the records in file order, and then says what to show and
 * which state to leave behind. The later tests take that state by itself, first as Counts and
 * Count keep it up to date one reminder at a time, then as the text it is stored in. Today is
 * Friday, March 9, 2029 unless a test says otherwise, and a state carries a date, counts per
 * record digest and what was put off.
 */
#include "display/catch_up.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The last field is the weekday, counted from Sunday as 0, so Friday is 5.
const dos::Date kFriday{2029, 3, 9, 5};

// Flattens a plan to "message weekday-month/day/year" strings, so that one comparison checks the
// order, the messages and the day each is shown for.
std::vector<std::string> Shows(const CatchUpPlan& plan) {
  std::vector<std::string> shown;
  for (const CatchUpPlan::Due& due : plan.ToShow())
    shown.push_back(due.message + " " + DateText(due.date));
  return shown;
}

// Adds the records in the order given, which stands for file order and decides the order within a
// day. Without a state the plan is that of a first start.
CatchUpPlan Plan(const std::optional<CatchUpState>& last, const std::vector<ReminderRecord>& records,
                 LeapDay leap_day = LeapDay::kNowhere) {
  CatchUpPlan plan(kFriday, last, leap_day);
  for (const ReminderRecord& record : records) plan.Add(record);
  return plan;
}

// Tests refer to these by index: 0 is today's and 1 is yesterday's. The record for 3/10 is
// tomorrow's, so its latest past day is in 2028. Two records share 3/9 but differ in message, and
// so in digest.
const std::vector<ReminderRecord> kRecords = {
    {"today", 3, 9},   {"yesterday", 3, 8}, {"tuesday", 3, 6},
    {"monday", 3, 5},  {"a year ago", 3, 10}, {"again today", 3, 9},
};

TEST(CatchUpPlan, LateDaysOldestFirstThenToday) {
  struct Case {
    const char* what;
    std::optional<CatchUpState> last;
    std::vector<std::string> shown;
  };
  // The last start already showed yesterday's record once, so nothing of the 8th is left to be
  // late.
  CatchUpState yesterday{{2029, 3, 8, 4}, {{RecordDigest(kRecords[1]), 1}}};
  // The state's own day is looked at again: nothing is counted for the 6th, so "tuesday" is still
  // shown, while "monday", a day before the state, is not.
  CatchUpState three_days{{2029, 3, 6, 2}, {}};
  CatchUpState long_ago{{2028, 2, 3, 4}, {}};  // 400 days: only the last year is looked at
  // A state later than today is treated like no state at all: only today's reminders are shown,
  // and nothing is late.
  CatchUpState future{{2029, 3, 10, 6}, {}};
  const Case cases[] = {
      {"first start", std::nullopt, {"today friday-3/9/2029", "again today friday-3/9/2029"}},
      {"state dated after today", future,
       {"today friday-3/9/2029", "again today friday-3/9/2029"}},
      {"gap of one day, yesterday's shown then", yesterday,
       {"today friday-3/9/2029", "again today friday-3/9/2029"}},
      {"gap of three days, nothing of that day shown", three_days,
       {"tuesday tuesday-3/6/2029", "yesterday thursday-3/8/2029", "today friday-3/9/2029",
        "again today friday-3/9/2029"}},
      {"gap of 400 days", long_ago,
       {"a year ago friday-3/10/2028", "monday monday-3/5/2029", "tuesday tuesday-3/6/2029",
        "yesterday thursday-3/8/2029", "today friday-3/9/2029", "again today friday-3/9/2029"}},
  };
  for (const Case& c : cases) EXPECT_EQ(Shows(Plan(c.last, kRecords)), c.shown) << c.what;
}

TEST(CatchUpPlan, TheLastYearHoldsEveryDateOnce) {
  struct Case {
    dos::Date today;
    int32_t days;  // today included
  };
  // The length depends on whether a February 29 lies in the window. From 3/9/2029 it reaches back
  // to 3/10/2028, just after the leap day, which makes 365 days. From 2/28/2029 it reaches back to
  // 2/29/2028 itself, because starting at 3/1 would leave that date out, which makes 366.
  const Case cases[] = {{{2029, 3, 9, 5}, 365}, {{2028, 3, 9, 4}, 366}, {{2028, 2, 29, 2}, 366},
                        {{2029, 2, 28, 3}, 366}, {{2029, 1, 1, 1}, 366}, {{2030, 1, 1, 2}, 365}};
  for (const Case& c : cases)
    EXPECT_EQ(DayNumber(c.today) - FirstDayBack(c.today) + 1, c.days) << DateText(c.today);
}

TEST(CatchUpPlan, ASecondStartOnTheSameDayShowsOnlyWhatWasAdded) {
  CatchUpPlan first = Plan(std::nullopt, kRecords);
  std::vector<ReminderRecord> more = kRecords;
  more.push_back({"added", 3, 9});
  more.push_back({"today", 3, 9});  // the same record once more counts as new
  // The state handed on counts "today" once. The plan meets that record twice now, so the first
  // copy is taken as shown and the second is new.
  CatchUpPlan second = Plan(first.Shown(), more);
  EXPECT_EQ(Shows(second), (std::vector<std::string>{"added friday-3/9/2029",
                                                     "today friday-3/9/2029"}));
  // The second plan's state has to hold the earlier counts as well as its own, or the reminders of
  // the first start would come back here.
  EXPECT_EQ(Shows(Plan(second.Shown(), more)), std::vector<std::string>{});
}

TEST(CatchUpPlan, WhatWasAddedToTheLastStartsDayIsLate) {
  CatchUpState yesterday{{2029, 3, 8, 4}, {{RecordDigest(kRecords[1]), 1}}};
  std::vector<ReminderRecord> records = kRecords;
  records.push_back({"added yesterday", 3, 8});
  // Only the front of the list matters: the record already counted for the 8th is left out, and
  // the added one, being late, comes before today's.
  EXPECT_EQ(Shows(Plan(yesterday, records))[0], "added yesterday thursday-3/8/2029");
}

TEST(CatchUpPlan, LeapDayRuleAppliesToLateDays) {
  const dos::Date march2{2029, 3, 2, 5};
  // February 28 and March 1 both lie between this state and today, so whichever day the rule picks
  // is a late day. 2029 has no February 29, and February 30 is due under none of the rules.
  CatchUpState february{{2029, 2, 27, 2}, {}};
  const std::vector<ReminderRecord> records = {{"leap", 2, 29}, {"impossible", 2, 30}};
  for (auto [rule, shown] : {std::pair{LeapDay::kNowhere, std::vector<std::string>{}},
                             std::pair{LeapDay::kFeb28, std::vector<std::string>{"leap wednesday-2/28/2029"}},
                             std::pair{LeapDay::kMar1, std::vector<std::string>{"leap thursday-3/1/2029"}}}) {
    CatchUpPlan plan(march2, february, rule);
    for (const ReminderRecord& record : records) plan.Add(record);
    EXPECT_EQ(Shows(plan), shown);
  }
}

TEST(CatchUpPlan, EachCopyOfARecordIsNumberedOnItsDay) {
  const std::vector<ReminderRecord> twice = {{"x", 3, 9}, {"y", 3, 9}, {"x", 3, 9}, {"x", 3, 8}};
  CatchUpState two_days{{2029, 3, 7, 3}, {}};
  std::vector<std::pair<int, int>> copies;  // day, copy
  // The digest covers the date as well as the message: the "x" of 3/8 is late here too, but it
  // does not match and does not disturb the numbering of the two on 3/9.
  for (const CatchUpPlan::Due& due : Plan(two_days, twice).ToShow())
    if (due.digest == RecordDigest(twice[0])) copies.push_back({due.date.day, due.copy});
  EXPECT_EQ(copies, (std::vector<std::pair<int, int>>{{9, 1}, {9, 2}}));
  // The first of two copies shown on the last start's day: the second is still to come.
  CatchUpState one_shown{kFriday, {{RecordDigest(twice[0]), 1}}};
  // The first "x" is copy 1 and already counted. The other "x" keeps the number 2 although it is
  // the only one still to show, since the number is its place among all copies of the day.
  const std::vector<CatchUpPlan::Due> left = Plan(one_shown, twice).ToShow();
  ASSERT_EQ(left.size(), 2u);
  EXPECT_EQ(left[0].message + std::to_string(left[0].copy), "y1");
  EXPECT_EQ(left[1].message + std::to_string(left[1].copy), "x2");
}

TEST(CatchUpPlan, WhatWasPutOffComesFirstAsALateOneFromItsDay) {
  const dos::Date thursday{2029, 3, 8, 4}, saturday{2029, 3, 10, 6};
  // Today's record is already counted, so of the two on 3/9 only "again today" is left to show.
  CatchUpState state{kFriday, {{RecordDigest(kRecords[0]), 1}}};
  // Each entry holds the day to show it again, the day it was due and the record's digest.
  state.again = {{kFriday, thursday, RecordDigest(kRecords[1])},   // Tomorrow on the 8th
                 {saturday, kFriday, RecordDigest(kRecords[0])},   // not before tomorrow
                 {kFriday, thursday, RecordDigest({"gone", 3, 8})}};  // no longer in the file
  CatchUpPlan plan = Plan(state, kRecords);
  // Its date is read although no day looked at takes it.
  EXPECT_TRUE(plan.DueDates().Has(3, 8));
  const std::vector<CatchUpPlan::Due> shown = plan.ToShow();
  ASSERT_EQ(Shows(plan), (std::vector<std::string>{"yesterday thursday-3/8/2029",
                                                   "again today friday-3/9/2029"}));
  EXPECT_TRUE(shown[0].put_off);
  EXPECT_FALSE(shown[1].put_off);
  // Once shown it is no longer put off; the one for tomorrow stays.
  EXPECT_FALSE(Counts(state, shown[0]));
  Count(&state, shown[0]);
  EXPECT_TRUE(Counts(state, shown[0]));
  // Counting took out just the entry that was shown. The one for Saturday stays, and so does the
  // one whose record is gone.
  ASSERT_EQ(state.again.size(), 2u);
  EXPECT_EQ(DateText(state.again[0].on), "saturday-3/10/2029");
  // A reminder of the next day counted: a new day, and what was put off kept.
  Count(&state, CatchUpPlan::Due{"", saturday, 7, 1});
  EXPECT_EQ(DateText(state.date), "saturday-3/10/2029");
  EXPECT_EQ(state.again.size(), 2u);
}

TEST(CatchUpState, ANotificationCountsAsItIsSent) {
  const uint64_t x = 1, y = 2;
  const dos::Date thursday{2029, 3, 8, 4};
  // The message is left empty, since these cases turn on date, digest and copy number.
  auto due = [](const dos::Date& date, uint64_t digest, int copy) {
    return CatchUpPlan::Due{"", date, digest, copy};
  };
  struct Case {
    const char* what;
    CatchUpState state;
    CatchUpPlan::Due due;
    bool counted;
    CatchUpState after;  // once it is counted (when it was not)
  };
  // Counts start again with each new day: three copies counted on Thursday become one on Friday,
  // not four. Within a day the count rises to the copy that was sent, here from 2 to 3, and other
  // records keep theirs.
  const Case cases[] = {
      {"a day before the state's", {kFriday, {}}, due(thursday, x, 1), true, {}},
      {"a day after the state's", {thursday, {{x, 3}}}, due(kFriday, x, 1), false,
       {kFriday, {{x, 1}}}},
      {"a copy the state counts", {kFriday, {{x, 2}}}, due(kFriday, x, 2), true, {}},
      {"the next copy", {kFriday, {{x, 2}, {y, 1}}}, due(kFriday, x, 3), false,
       {kFriday, {{x, 3}, {y, 1}}}},
      {"another record", {kFriday, {{y, 1}}}, due(kFriday, x, 1), false,
       {kFriday, {{x, 1}, {y, 1}}}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Counts(c.state, c.due), c.counted) << c.what;
    // A reminder already counted has no state to compare, and its `after` is left empty.
    if (c.counted) continue;
    CatchUpState after = c.state;
    Count(&after, c.due);
    EXPECT_EQ(FormatCatchUpState(after), FormatCatchUpState(c.after)) << c.what;
    // Once counted, the same copy has to be recognised, or it would be sent again.
    EXPECT_TRUE(Counts(after, c.due)) << c.what;
  }
}

TEST(CatchUpState, WrittenAndReadBackDamagedIsNone) {
  // 42 is 2a in hexadecimal and comes first because digests are written in ascending order. A
  // count is written as that many equal lines, so the digest counted twice takes two.
  CatchUpState state{kFriday, {{0x0123456789abcdefu, 2}, {42, 1}}};
  const std::string text = FormatCatchUpState(state);
  EXPECT_EQ(text, "daymind catch-up 1\n2029-03-09\n000000000000002a\n0123456789abcdef\n"
                  "0123456789abcdef\n");
  std::optional<CatchUpState> read = ParseCatchUpState(text);
  ASSERT_TRUE(read);
  // The text holds no weekday, so reading has to work it out from the date.
  EXPECT_EQ(DateText(read->date), "friday-3/9/2029");
  EXPECT_EQ(read->shown, state.shown);
  // What was listed as coming up follows what was shown, and reads back apart from it.
  state.warned = {{42, 2}, {7, 1}};
  const std::string with_warned = FormatCatchUpState(state);
  EXPECT_EQ(with_warned, text + "warned 0000000000000007\nwarned 000000000000002a\n"
                                "warned 000000000000002a\n");
  read = ParseCatchUpState(with_warned);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->shown, state.shown);
  EXPECT_EQ(read->warned, state.warned);
  // What was put off comes last, in the order of its dates, whatever the order it was put.
  state.again = {{{2029, 3, 11, 0}, kFriday, 42}, {{2029, 3, 10, 0}, kFriday, 42}};
  const std::string with_again = FormatCatchUpState(state);
  EXPECT_EQ(with_again, with_warned + "again 2029-03-10 2029-03-09 000000000000002a\n"
                                      "again 2029-03-11 2029-03-09 000000000000002a\n");
  read = ParseCatchUpState(with_again);
  ASSERT_TRUE(read);
  ASSERT_EQ(read->again.size(), 2u);
  EXPECT_EQ(DateText(read->again[0].on), "saturday-3/10/2029");
  EXPECT_EQ(FormatCatchUpState(*read), with_again);
  // One bad line loses the whole state rather than giving a part of it. A digest without its line
  // end is refused too, as a file cut short would have it, and so are a date that does not exist,
  // missing zeros, upper-case digits and a doubled space.
  for (const char* damaged :
       {"", "daymind catch-up 1\n", "daymind catch-up 2\n2029-03-09\n",
        "daymind catch-up 1\n2029-02-29\n", "daymind catch-up 1\n2029-3-9\n",
        "daymind catch-up 1\n2029-03-09\nxyz\n", "daymind catch-up 1\n2029-03-09\n000000000000002a",
        "daymind catch-up 1\n2029-03-09\n000000000000002A\n", "\x01\x02garbage",
        // a year no calendar has, and numbers in another form than the one written
        "daymind catch-up 1\n-129-01-19\n", "daymind catch-up 1\n0000-03-09\n",
        "daymind catch-up 1\n+202-03-09\n", "daymind catch-up 1\n 202-03-09\n",
        "daymind catch-up 1\n2029-+3-09\n",
        "daymind catch-up 1\n2029-03-09\nwarned \n", "daymind catch-up 1\n2029-03-09\nwarned\n",
        "daymind catch-up 1\n2029-03-09\nwarned  000000000000002a\n",
        "daymind catch-up 1\n2029-03-09\nwarned:000000000000002a\n",
        "daymind catch-up 1\n2029-03-09\nagain 2029-03-10 000000000000002a\n",
        "daymind catch-up 1\n2029-03-09\nagain 2029-03-10 2029-02-29 000000000000002a\n",
        "daymind catch-up 1\n2029-03-09\nagain 2029-03-10  2029-03-09 000000000000002a\n"}) {
    EXPECT_EQ(ParseCatchUpState(damaged), std::nullopt) << damaged;
  }
}

}  // namespace
