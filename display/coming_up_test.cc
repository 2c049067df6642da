/*
 * Checks the coming-up list from its parts to the whole day's work. Records put through
 * ComingUpList become lines that are compared as text, HasNewComingUp is tried against states of
 * today and of other days, and LayOutComingUp is given screen sizes and line counts at the edges
 * of what fits. The last test runs ScanDay over a real data file, step after step, with recording
 * functions in place of the screens.
 */
#include "display/coming_up.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "display/coming_up_screen.h"
#include "display/daymind_run.h"
#include "display/display_flow.h"
#include "shared/calendar.h"
#include "testing/temp_drive.h"
#include "testing/test_hooks.h"

namespace {

// The weekday goes in as 0 and comes out right, because turning the date into a day number and
// back works it out anew.
dos::Date Day(int year, int month, int day) {
  return DateOfDayNumber(DayNumber(dos::Date{uint16_t(year), uint16_t(month), uint16_t(day), 0}));
}

// Takes records the way ComingUpScan does, but without a file, a state or a screen.
std::vector<std::string> Lines(const dos::Date& today, int days, LeapDay leap_day,
                               const std::vector<ReminderRecord>& records) {
  ComingUpList list(today, days, leap_day);
  for (const ReminderRecord& record : records) list.Add(record);
  std::vector<std::string> lines;
  for (const ComingUpList::Due& due : list.InOrder()) lines.push_back(ComingUpLine(due));
  return lines;
}

TEST(ComingUpList, TomorrowThroughDayNSoonestFirstThenFileOrder) {
  // Three days from 3/9 end at 3/12, so the record for 3/13 is one day too far and today's is too
  // early. A date that does not exist or a negative month must match no day at all, and must not
  // upset the others.
  const std::vector<ReminderRecord> records = {
      {"day 4", 3, 13}, {"today", 3, 9}, {"day 3", 3, 12}, {"tomorrow", 3, 10},
      {"day 3 again", 3, 12}, {"no such day", 2, 30}, {"negative", -3, 10}};
  EXPECT_EQ(Lines(Day(2029, 3, 9), 3, LeapDay::kNowhere, records),
            (std::vector<std::string>{"tomorrow, saturday-3/10/2029: tomorrow",
                                      "in 3 days, monday-3/12/2029: day 3",
                                      "in 3 days, monday-3/12/2029: day 3 again"}));
  EXPECT_EQ(Lines(Day(2029, 3, 9), 1, LeapDay::kNowhere, records),
            std::vector<std::string>{"tomorrow, saturday-3/10/2029: tomorrow"});
}

TEST(ComingUpList, OverMonthAndYearEnds) {
  const std::vector<ReminderRecord> records = {
      {"new year", 1, 1}, {"eve", 12, 31}, {"second", 1, 2}, {"march", 3, 1}, {"feb", 2, 28}};
  struct Case {
    dos::Date today;
    int days;
    std::vector<std::string> lines;
  };
  // The list runs on across the ends of months and years: from 12/2/2029, 31 days reach exactly
  // 1/2/2030. In 2029, two days after 2/27 is already 3/1, as there is no leap day between.
  const Case cases[] = {
      {Day(2029, 12, 30), 3,
       {"tomorrow, monday-12/31/2029: eve", "in 2 days, tuesday-1/1/2030: new year",
        "in 3 days, wednesday-1/2/2030: second"}},
      {Day(2029, 12, 31), 1, {"tomorrow, tuesday-1/1/2030: new year"}},
      {Day(2029, 2, 27), 2, {"tomorrow, wednesday-2/28/2029: feb", "in 2 days, thursday-3/1/2029: march"}},
      {Day(2029, 12, 2), 31,
       {"in 29 days, monday-12/31/2029: eve", "in 30 days, tuesday-1/1/2030: new year",
        "in 31 days, wednesday-1/2/2030: second"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Lines(c.today, c.days, LeapDay::kNowhere, records), c.lines) << DateText(c.today);
}

TEST(ComingUpList, TwentyNinthOfFebruaryByEachRule) {
  const std::vector<ReminderRecord> records = {{"leap", 2, 29}};
  struct Case {
    dos::Date today;
    LeapDay rule;
    std::vector<std::string> lines;
  };
  // With three days looked at, a list from 2/26/2029 just reaches 3/1. In 2028 each rule gives
  // February 29 itself and that day alone, although 2/28 and 3/1 are on the list too, so the
  // reminder is not listed twice.
  const Case cases[] = {
      {Day(2029, 2, 26), LeapDay::kNowhere, {}},
      {Day(2029, 2, 26), LeapDay::kFeb28, {"in 2 days, wednesday-2/28/2029: leap"}},
      {Day(2029, 2, 26), LeapDay::kMar1, {"in 3 days, thursday-3/1/2029: leap"}},
      {Day(2029, 2, 27), LeapDay::kFeb28, {"tomorrow, wednesday-2/28/2029: leap"}},
      {Day(2029, 2, 28), LeapDay::kFeb28, {}},  // today's, not coming
      {Day(2028, 2, 27), LeapDay::kNowhere, {"in 2 days, tuesday-2/29/2028: leap"}},
      {Day(2028, 2, 27), LeapDay::kFeb28, {"in 2 days, tuesday-2/29/2028: leap"}},
      {Day(2028, 2, 27), LeapDay::kMar1, {"in 2 days, tuesday-2/29/2028: leap"}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Lines(c.today, 3, c.rule, records), c.lines)
        << DateText(c.today) << " rule " << int(c.rule);
  }
}

TEST(ComingUpList, NewSinceTheStateOfToday) {
  const dos::Date today = Day(2029, 3, 9);
  const uint64_t x = 1, y = 2;
  struct Case {
    const char* what;
    std::optional<CatchUpState> last;
    std::map<uint64_t, int> coming;
    bool is_new;
  };
  // The state's third value is what was listed and its second what was shown, and only the listed
  // counts matter: a record shown today but never listed is still new. Counts from yesterday's
  // start do not carry over, and an empty list is never new, even without a state.
  const Case cases[] = {
      {"no earlier start", std::nullopt, {{x, 1}}, true},
      {"a start yesterday that listed it", CatchUpState(Day(2029, 3, 8), {}, {{x, 1}}), {{x, 1}}, true},
      {"listed today", CatchUpState(today, {}, {{x, 1}, {y, 1}}), {{x, 1}}, false},
      {"a reminder added", CatchUpState(today, {}, {{x, 1}}), {{x, 1}, {y, 1}}, true},
      {"a copy added", CatchUpState(today, {}, {{x, 1}}), {{x, 2}}, true},
      {"shown today, never listed", CatchUpState(today, {{x, 1}}), {{x, 1}}, true},
      {"nothing coming", std::nullopt, {}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(HasNewComingUp(c.last, today, c.coming), c.is_new) << c.what;
}

TEST(ComingUpScreen, LinesAtTheLargestSizeThatFitsThenHowManyMore) {
  // At size 2 a character is 16 pixels wide, so a 640 pixel row holds exactly 40 of them, and one
  // more forces every line to the small size.
  const std::string short_line(40, 's'), long_line(41, 'l');
  struct Case {
    const char* what;
    int width, height;
    std::vector<std::string> lines;
    ComingUpLayout layout;
  };
  const auto many = [](int count, const std::string& line) {
    return std::vector<std::string>(size_t(count), line);
  };
  // Lines start at pixel 48 and end by 400 even on a 480 pixel screen: 352 / 32 gives 11 large
  // rows and 352 / 16 gives 22 small ones. With 23 lines the last row goes to the "more" line,
  // which leaves 21 shown and 2 counted. At a height of 348 there are 300 pixels, so 9 large rows
  // or 18 small ones, and 19 lines become 17 and 2. A width of 720 takes 45 large characters.
  const Case cases[] = {
      {"one short line", 640, 480, {short_line}, {2, 1, 0}},
      {"one line too long for size 2", 640, 480, {short_line, long_line}, {1, 2, 0}},
      {"11 lines, every other row", 640, 480, many(11, "x"), {2, 11, 0}},
      {"12 lines, every row", 640, 480, many(12, "x"), {1, 12, 0}},
      {"22 rows under the heading", 640, 480, many(22, "x"), {1, 22, 0}},
      {"23 lines", 640, 480, many(23, "x"), {1, 21, 2}},
      {"a monochrome screen of 720 x 348", 720, 348, many(9, std::string(45, 'm')), {2, 9, 0}},
      {"and its rows", 720, 348, many(19, "m"), {1, 17, 2}},
  };
  for (const Case& c : cases) {
    const ComingUpLayout got = LayOutComingUp(c.width, c.height, c.lines);
    EXPECT_EQ((std::vector<int>{got.size, got.shown, got.more}),
              (std::vector<int>{c.layout.size, c.layout.shown, c.layout.more}))
        << c.what;
  }
  EXPECT_EQ(MoreLine(9), "and 9 more");
}

// The day's work with --warn, run for one date after another as a watcher runs it: the
// coming-up list after the day's reminders; with --catch-up only where something is new since
// the day's last completed start, and a reminder warned about still shown on its day.
std::vector<std::string> g_seen;
// Notes the message and leaves the notifications unused, so a reminder seen here has not been
// counted by being sent.
void RecordReminder(const DaymindRun&, const std::string& message, std::string_view,
                    SentNotifications*) {
  g_seen.push_back(message);
}
// The prefix tells the two kinds apart in the one list, which therefore also shows that the
// coming-up lines follow the day's reminders.
void RecordComingUp(const DaymindRun&, const std::vector<std::string>& lines,
                    SentNotifications*) {
  for (const std::string& line : lines) g_seen.push_back("coming " + line);
}

TEST(ComingUpScan, AtEachStartOrWhereSomethingIsNew) {
  CleanIOResult clean;
  TempDrive drive;
  // A record is three lines: the message, the month and the day.
  const std::string records = "today\r\n3\r\n9\r\nbins\r\n3\r\n10\r\nlater\r\n3\r\n14\r\n";
  drive.Put("data.dat", records);
  const dos::Date friday = Day(2029, 3, 9), saturday = Day(2029, 3, 10);
  using Seen = std::vector<std::string>;
  struct Step {
    const char* what;
    dos::Date today;
    std::string added;  // to data.dat first
    Seen plain;         // without --catch-up
    Seen catching_up;
  };
  // The steps build on one another, through the state and the growing file, so their order
  // matters. Four days from Friday end at 3/13, which leaves "later" out until Saturday's list
  // reaches 3/14. When "party" is added, the catching-up run shows the whole list again and not
  // just the new line, but does not repeat "today".
  const Step steps[] = {
      {"first start", friday, "",
       {"today", "coming tomorrow, saturday-3/10/2029: bins"},
       {"today", "coming tomorrow, saturday-3/10/2029: bins"}},
      {"again, nothing new", friday, "",
       {"today", "coming tomorrow, saturday-3/10/2029: bins"}, {}},
      {"a reminder added", friday, "party\r\n3\r\n12\r\n",
       {"today", "coming tomorrow, saturday-3/10/2029: bins",
        "coming in 3 days, monday-3/12/2029: party"},
       {"coming tomorrow, saturday-3/10/2029: bins", "coming in 3 days, monday-3/12/2029: party"}},
      {"the next day: bins in full, a day entered the window", saturday, "",
       {"bins", "coming in 2 days, monday-3/12/2029: party",
        "coming in 4 days, wednesday-3/14/2029: later"},
       {"bins", "coming in 2 days, monday-3/12/2029: party",
        "coming in 4 days, wednesday-3/14/2029: later"}},
      {"again that day", saturday, "",
       {"bins", "coming in 2 days, monday-3/12/2029: party",
        "coming in 4 days, wednesday-3/14/2029: later"},
       {}},
  };
  DaymindOptions options;
  // Set before either run is made, so both look equally far ahead and differ only in catching up
  // and the state file that needs.
  options.warn_days = 4;
  DaymindRun plain(options);
  options.catch_up = true;
  DaymindRun watching(options);
  watching.state_file.emplace(drive.Path("state"), "/the/drive");
  for (DaymindRun* run : {&plain, &watching}) {
    run->show = RecordReminder;
    run->show_coming_up = RecordComingUp;
  }
  std::string data = records;
  for (const Step& step : steps) {
    data += step.added;
    drive.Put("data.dat", data);
    // Both runs read the same file at each step and are kept from one step to the next, as a
    // watcher keeps its run.
    for (DaymindRun* run : {&plain, &watching}) {
      g_seen.clear();
      run->today = step.today;
      ScanDay(*run);
      // Without this the next step would find no completed start to compare with, and the steps
      // that expect nothing would see the reminders again.
      if (run->options.catch_up) MarkCompletedStart(*run);
      // A failed read could otherwise pass for a day with nothing to show.
      EXPECT_EQ(rt::TakeIOResult(), 0);
      EXPECT_EQ(g_seen, run == &plain ? step.plain : step.catching_up)
          << step.what << (run == &plain ? "" : ", catching up");
    }
  }
}

}  // namespace
