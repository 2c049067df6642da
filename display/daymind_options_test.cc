/*
 * Puts argument lists through ParseDaymindCommandLine, which hands a usage error back instead of
 * ending the program, so refusals can be checked in the test process. Accepted lines are compared
 * by the fields of the resulting options, refused ones by the whole error text. A changed limit,
 * accepted text or order within a conflict pair therefore shows up here as well.
 */
#include "display/daymind_options.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using cmdline::Request;

// Taken by value, since the program name is put in front and the caller's list must stay as it is.
// Unlike main's argv, the array has no null pointer after the last argument, so the count alone
// marks its end. The texts are string literals and outlive the vector.
ParsedCommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "daymind");
  return ParseDaymindCommandLine(int(arguments.size()), arguments.data());
}

// A value may follow a space or an equals sign, and the order of the options does not matter. The
// thirteen digits of 0000000000366 are accepted because ReadCount limits the value, not the
// length. An empty list is a request for work too, with every option at its default.
TEST(DaymindOptions, TakenInAnyOrderAndEitherForm) {
  struct Case {
    std::vector<const char*> arguments;
    int ahead_days;
    bool catch_up;
    LeapDay leap_day;
  };
  const Case cases[] = {
      {{}, 0, false, LeapDay::kNowhere},
      {{"--ahead", "7"}, 7, false, LeapDay::kNowhere},
      {{"--ahead=366"}, 366, false, LeapDay::kNowhere},
      {{"--ahead", "1", "--leap-day=mar1"}, 1, false, LeapDay::kMar1},
      {{"--leap-day", "feb28", "--ahead=007"}, 7, false, LeapDay::kFeb28},
      {{"--ahead", "0000000000366"}, 366, false, LeapDay::kNowhere},
      {{"--catch-up", "--leap-day=feb28"}, 0, true, LeapDay::kFeb28},
      {{"--leap-day=mar1", "--catch-up"}, 0, true, LeapDay::kMar1},
  };
  for (const Case& c : cases) {
    ParsedCommandLine parsed = Parse(c.arguments);
    // A refused line would leave the options at their defaults and make the checks below
    // misleading, so the test stops here and prints the parser's error.
    ASSERT_EQ(parsed.line.request(), Request::kWork) << parsed.line.error();
    EXPECT_EQ(parsed.options.ahead_days, c.ahead_days);
    EXPECT_EQ(parsed.options.catch_up, c.catch_up);
    EXPECT_EQ(parsed.options.leap_day, c.leap_day);
  }
}

// 012 is twelve in decimal, not ten in octal. 13 is refused at its second digit, where 1 * 10 + 3
// goes over 12.
TEST(DaymindOptions, CalendarMonthsFromOneToTwelve) {
  EXPECT_EQ(Parse({}).options.calendar_months, 0);
  EXPECT_EQ(Parse({"--calendar", "1"}).options.calendar_months, 1);
  const ParsedCommandLine twelve = Parse({"--leap-day=feb28", "--calendar=012"});
  EXPECT_EQ(twelve.options.calendar_months, 12);
  EXPECT_EQ(twelve.options.leap_day, LeapDay::kFeb28);
  EXPECT_EQ(Parse({"--calendar", "13"}).line.error(),
            "--calendar takes a number of months from 1 to 12, not '13'");
  EXPECT_EQ(Parse({"--calendar", "2", "--catch-up"}).line.error(),
            "--calendar and --catch-up do not go together");
}

// 0 in the options means not asked, so --warn=0 is an error and not a way to turn the screen off.
// A missing value is answered with "needs", an unacceptable one with "takes".
TEST(DaymindOptions, WarnDaysFromOneToThirtyOne) {
  EXPECT_EQ(Parse({}).options.warn_days, 0);
  EXPECT_EQ(Parse({"--warn", "1"}).options.warn_days, 1);
  const ParsedCommandLine most = Parse({"--catch-up", "--warn=031", "--notify"});
  EXPECT_EQ(most.options.warn_days, 31);
  EXPECT_TRUE(most.options.catch_up);
  EXPECT_EQ(most.options.notify, NotifyWhen::kAlways);
  EXPECT_EQ(Parse({"--warn", "32"}).line.error(),
            "--warn takes a number of days from 1 to 31, not '32'");
  EXPECT_EQ(Parse({"--warn=0"}).line.error(),
            "--warn takes a number of days from 1 to 31, not '0'");
  EXPECT_EQ(Parse({"--warn"}).line.error(), "--warn needs a number of days from 1 to 31");
  // Both lines give the options in the reverse of the table's order, and the message still follows
  // the table.
  EXPECT_EQ(Parse({"--ahead", "3", "--warn", "3"}).line.error(),
            "--warn and --ahead do not go together");
  EXPECT_EQ(Parse({"--warn=3", "--calendar=3"}).line.error(),
            "--calendar and --warn do not go together");
}

// Three outcomes from one option: absent, bare, and with its value. The last case also shows that
// it goes together with --catch-up.
TEST(DaymindOptions, NotifyAlwaysOrWhereNoScreen) {
  EXPECT_EQ(Parse({}).options.notify, NotifyWhen::kNever);
  EXPECT_EQ(Parse({"--notify"}).options.notify, NotifyWhen::kAlways);
  const ParsedCommandLine fallback = Parse({"--catch-up", "--notify=fallback"});
  EXPECT_EQ(fallback.options.notify, NotifyWhen::kNoScreen);
  EXPECT_TRUE(fallback.options.catch_up);
}

// Giving --catch-up beside --watch is neither a conflict nor a repeat, and the result is the same
// as for --watch alone.
TEST(DaymindOptions, WatchCatchesUpWithOrWithoutBeingToldTo) {
  for (std::vector<const char*> arguments :
       {std::vector<const char*>{"--watch"}, {"--catch-up", "--watch", "--notify=fallback"}}) {
    const ParsedCommandLine parsed = Parse(arguments);
    ASSERT_EQ(parsed.line.request(), Request::kWork) << parsed.line.error();
    EXPECT_TRUE(parsed.options.watch);
    EXPECT_TRUE(parsed.options.catch_up);
  }
  // It works one way only: catching up does not make the program stay.
  EXPECT_FALSE(Parse({"--catch-up"}).options.watch);
}

TEST(DaymindOptions, UsageErrorsSayWhatIsWrong) {
  struct Case {
    std::vector<const char*> arguments;
    const char* error;
  };
  // The sign, the x and the leading space fail ReadCount's digit check. The number of thirteen
  // digits is dropped at its fourth, when 1000 passes 366, long before an int could overflow. A
  // conflict is tried in both orders and gives the same message.
  const Case cases[] = {
      {{"--ahead", "0"}, "--ahead takes a number of days from 1 to 366, not '0'"},
      {{"--ahead=367"}, "--ahead takes a number of days from 1 to 366, not '367'"},
      {{"--ahead", "+7"}, "--ahead takes a number of days from 1 to 366, not '+7'"},
      {{"--ahead", "0x10"}, "--ahead takes a number of days from 1 to 366, not '0x10'"},
      {{"--ahead", " 7"}, "--ahead takes a number of days from 1 to 366, not ' 7'"},
      {{"--ahead="}, "--ahead takes a number of days from 1 to 366, not ''"},
      {{"--ahead=1000000000000"},
       "--ahead takes a number of days from 1 to 366, not '1000000000000'"},
      {{"--ahead"}, "--ahead needs a number of days from 1 to 366"},
      {{"--ahead", "3", "--ahead", "4"}, "--ahead given twice"},
      {{"--ahead", "3", "--catch-up"}, "--ahead and --catch-up do not go together"},
      {{"--catch-up", "--ahead=3"}, "--ahead and --catch-up do not go together"},
      {{"--catch-up=yes"}, "--catch-up takes no value"},
      {{"--catch-up", "--catch-up"}, "--catch-up given twice"},
      {{"--leap-day=feb29"}, "--leap-day takes feb28 or mar1, not 'feb29'"},
      {{"--leap-day"}, "--leap-day needs feb28 or mar1"},
      {{"--notify", "--ahead", "3"}, "--ahead and --notify do not go together"},
      {{"--notify=always"}, "--notify takes no value or fallback, not 'always'"},
      {{"--notify", "fallback"}, "unknown argument 'fallback'"},  // its value only after =
      {{"--notify", "--notify=fallback"}, "--notify given twice"},
      {{"--watch", "--ahead=3"}, "--watch and --ahead do not go together"},
      {{"--calendar=2", "--watch"}, "--watch and --calendar do not go together"},
      {{"--watch=yes"}, "--watch takes no value"},
      {{"--ahead7"}, "unknown option '--ahead7'"},
      {{"-a"}, "unknown option '-a'"},
      {{"--bogus=3"}, "unknown option '--bogus=3'"},
      {{"--"}, "unknown argument '--'"},  // no operands for it to end
      {{"7"}, "unknown argument '7'"},
      {{"--help", "--ahead=3"}, "--help takes no other argument"},
      {{"--leap-day=mar1", "--version"}, "--version takes no other argument"},
  };
  for (const Case& c : cases) {
    ParsedCommandLine parsed = Parse(c.arguments);
    // A failure here does not stop the loop, so one run reports every case that went wrong, each
    // labelled with the error it expected.
    EXPECT_EQ(parsed.line.request(), Request::kBadUsage) << c.error;
    EXPECT_EQ(parsed.line.error(), c.error);
  }
}

// Each is a request of its own when it stands alone; together with another option it is a usage
// error, as the list above checks.
TEST(DaymindOptions, HelpAndVersionAlone) {
  EXPECT_EQ(Parse({"--help"}).line.request(), Request::kHelp);
  EXPECT_EQ(Parse({"--version"}).line.request(), Request::kVersion);
}

}  // namespace
