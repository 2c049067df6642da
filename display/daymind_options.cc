/*
 * Turns the command line into a DaymindOptions by way of one table. cmdline::Read checks the
 * arguments against kDaymind, and ParseDaymindCommandLine then picks the accepted texts out of the
 * line it returns. A count passes through ReadCount twice with the same limit: first for a yes or
 * no, as the table's valid function, then for its number. Only a work request gets its options
 * filled in, and ReadDaymindOptions has the other requests answered before it returns.
 */
#include "display/daymind_options.h"

#include <string_view>

#include "display/calendar_page.h"
#include "shared/calendar.h"

namespace {

// A number from 1 to most in plain decimal.
bool ReadCount(std::string_view text, int most, int* count) {
  if (text.empty()) return false;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    // With a limit of 366 the value before this step is at most 366, so it grows to 3669 at the
    // most. Leading zeros leave it at 0, so 007 is 7 however many zeros stand in front.
    value = value * 10 + (c - '0');
    if (value > most) return false;  // before it can overflow
  }
  // 0 and 000 come this far and are refused. The count is written only on success, so the caller's
  // 0 for "not asked" survives a refusal.
  if (value < 1) return false;
  *count = value;
  return true;
}

// The limit is also written out as 366 in this option's accepted and help texts, so a new limit
// has to be changed there too. The same goes for the two checks below.
bool IsDaysAhead(std::string_view text) {
  int days = 0;
  return ReadCount(text, kMostDaysAhead, &days);
}

bool IsWarnDays(std::string_view text) {
  int days = 0;
  return ReadCount(text, kMostWarnDays, &days);
}

bool IsCalendarMonths(std::string_view text) {
  int months = 0;
  return ReadCount(text, kMostCalendarMonths, &months);
}

// Every option daymind takes; one line adds one.
const cmdline::Option kOptions[] = {
    {.name = "--ahead", .takes = cmdline::Takes::kValue, .value = "N",
     .accepted = "a number of days from 1 to 366", .valid = IsDaysAhead,
     .help = "list the reminders due on the N days from today (1 to\n"
             "366; today is day 1) on standard output; no screen\n"},
    {.name = "--calendar", .takes = cmdline::Takes::kValue, .value = "N",
     .accepted = "a number of months from 1 to 12", .valid = IsCalendarMonths,
     .help = "write the N months from this one (1 to 12) as a\n"
             "calendar, then their days' reminders as --ahead\n"
             "lists them; no screen (--calendar 3: this month\n"
             "and the next two)\n"},
    {.name = "--catch-up",
     .help = "first show the reminders missed since the last start\n"
             "with --catch-up here, oldest first; none shown twice\n"},
    kLeapDayOption,
    {.name = "--notify", .takes = cmdline::Takes::kOptionalValue, .value = "fallback",
     .help = "show each reminder as a desktop notification\n"
             "instead of the screen; with fallback, only where\n"
             "no terminal and no window can show it\n"},
    {.name = "--warn", .takes = cmdline::Takes::kValue, .value = "N",
     .accepted = "a number of days from 1 to 31", .valid = IsWarnDays,
     .help = "after today's reminders, one more screen lists\n"
             "those due on the N days after today (1 to 31)\n"},
    {.name = "--watch",
     .help = "stay: show as --catch-up does, then each new day's\n"
             "reminders when the date changes and each one added\n"
             "for today when data.dat changes, until SIGTERM or\n"
             "SIGHUP; one watcher a drive\n"},
};

// A pair is listed once and holds whichever option comes first on the command line. The error
// names the two in the order written here: --calendar=2 --watch is answered with --watch first.
const cmdline::Conflict kConflicts[] = {
    {"--ahead", "--catch-up"},
    {"--ahead", "--notify"},
    {"--calendar", "--ahead"},
    {"--calendar", "--catch-up"},
    {"--calendar", "--notify"},
    {"--calendar", "--warn"},
    {"--warn", "--ahead"},
    {"--watch", "--ahead"},
    {"--watch", "--calendar"},
};

const cmdline::Syntax kDaymind = {
    .name = "daymind",
    .options = kOptions,
    .purpose =
        "Shows every reminder in data.dat that is due today, full-screen, each until\n"
        "Enter, then writes the weekday and the date. Run it in the directory that\n"
        "holds data.dat and the driver files (EGAVGA.BGI, HERC.BGI).\n",
    .conflicts = kConflicts,
};

}  // namespace

const cmdline::Syntax& DaymindSyntax() { return kDaymind; }

ParsedCommandLine ParseDaymindCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine parsed = {cmdline::Read(kDaymind, argc, argv), {}};
  const cmdline::CommandLine& line = parsed.line;
  DaymindOptions& options = parsed.options;
  // Help, version and a usage error go back with the options at their defaults, so a caller has to
  // look at the request before it uses the options.
  if (line.request() != cmdline::Request::kWork) return parsed;
  // Every value is one the table takes.
  if (auto days = line.Value("--ahead")) ReadCount(*days, kMostDaysAhead, &options.ahead_days);
  if (auto months = line.Value("--calendar"))
    ReadCount(*months, kMostCalendarMonths, &options.calendar_months);
  if (auto days = line.Value("--warn")) ReadCount(*days, kMostWarnDays, &options.warn_days);
  options.watch = line.Given("--watch");
  // ScanDay looks at catch_up alone; without this a plain --watch would scan for today only.
  options.catch_up = line.Given("--catch-up") || options.watch;  // a watcher always catches up
  if (auto rule = line.Value(kLeapDayOption.name)) ParseLeapDay(*rule, &options.leap_day);
  // Given tells a bare --notify from none at all, and Value tells whether a text came with it. The
  // text is not compared, because fallback is the only one the table takes.
  if (line.Given("--notify"))
    options.notify = line.Value("--notify") ? NotifyWhen::kNoScreen : NotifyWhen::kAlways;
  return parsed;
}

DaymindOptions ReadDaymindOptions(int argc, const char* const* argv) {
  const ParsedCommandLine parsed = ParseDaymindCommandLine(argc, argv);
  cmdline::Answer(parsed.line);
  return parsed.options;
}
