// daymind's command line: the options that ask for more than today's reminders, read from
// one table, before any file or the terminal is touched.
#ifndef DISPLAY_DAYMIND_OPTIONS_H_
#define DISPLAY_DAYMIND_OPTIONS_H_

#include "display/due_dates.h"
#include "shared/command_line.h"

// When reminders go as desktop notifications instead of the screen.
enum class NotifyWhen { kNever, kAlways, kNoScreen };

struct DaymindOptions {
  int ahead_days = 0;  // --ahead N; 0 when not asked
  int calendar_months = 0;  // --calendar N; 0 when not asked
  bool catch_up = false;
  bool watch = false;  // --watch: stays, and catches up (catch_up is set too)
  LeapDay leap_day = LeapDay::kNowhere;
  NotifyWhen notify = NotifyWhen::kNever;  // --notify, --notify=fallback
  int warn_days = 0;  // --warn N; 0 when not asked
};

constexpr int kMostDaysAhead = 366;
constexpr int kMostWarnDays = 31;

// daymind's table of options.
const cmdline::Syntax& DaymindSyntax();

struct ParsedCommandLine {
  cmdline::CommandLine line;  // what was asked for, or the usage error
  DaymindOptions options;     // for work: the options
};
ParsedCommandLine ParseDaymindCommandLine(int argc, const char* const* argv);

// The options to work with. Help, version and usage errors are answered here, and the
// program ends (exit 0, or 2 for a usage error).
DaymindOptions ReadDaymindOptions(int argc, const char* const* argv);

#endif  // DISPLAY_DAYMIND_OPTIONS_H_
