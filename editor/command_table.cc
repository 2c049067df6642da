/*
 * Holds the table of commands and finds in it the one that the command line names. RunCommandLine
 * serves daymedit and looks through the whole table; RunCalendarHelper accepts just the entries
 * marked for the helper. Both hand the words after the command to RunCommand, which reads them by
 * the entry's syntax, answers options such as --help and calls the entry's function. The help text
 * is built from the same entries, so a new entry shows up there by itself.
 */
#include "editor/command_table.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "editor/commands.h"
#include "editor/sync/sync_syntax.h"
#include "shared/calendar.h"
#include "shared/runtime.h"

namespace editor {
namespace {

using cmdline::Option;

const Option kRemoveOptions[] = {
    {.name = "--dry-run", .help = "print what would be removed, change nothing\n"},
};
const Option kImportOptions[] = {
    {.name = "--dry-run", .help = "print what would be done, change nothing\n"},
    {.name = "--yearly", .help = "take all-day events that do not repeat as yearly\n"},
};
const Option kExportOptions[] = {kLeapDayOption};

// Every command daymedit takes; a new one is an entry here and a file of its own. A negative
// number is an operand (a month or day that add refuses), not an option.
const Command kCommands[] = {
    {{.name = "daymedit add", .operands = "MESSAGE MONTH DAY",
      .purpose =
          "Appends one reminder to data.dat (created when missing). MONTH is 1 to 12,\n"
          "DAY a day that month has (29 February included); MESSAGE holds 1 to 126\n"
          "characters of code page 437, no line break.\n",
      .version = false, .negative_numbers = true},
     "add one reminder", false, AddCommand},
    {{.name = "daymedit list",
      .purpose =
          "Lists the reminders of data.dat in file order, one a line: number, tab,\n"
          "month/day, tab, message; a date that no year has is marked\n"
          "\"(impossible date)\".\n",
      .version = false, .negative_numbers = true},
     "list the reminders, numbered", false, ListCommand},
    {{.name = "daymedit remove", .options = kRemoveOptions, .operands = "N...",
      .purpose =
          "Removes the reminders with the numbers that list gives them and prints them\n"
          "as list does; every other byte of data.dat stays as it was.\n",
      .version = false, .negative_numbers = true},
     "remove the reminders with those numbers", false, RemoveCommand},
    {{.name = "daymedit import", .options = kImportOptions, .operands = "FILE...",
      .purpose =
          "Adds the yearly events of iCalendar files, the birthdays and anniversaries\n"
          "of vCard files and the reminders of another data.dat (- for standard input;\n"
          "the format is told by the content). A reminder already there is not added\n"
          "again.\n",
      .version = false, .negative_numbers = true},
     "add dates of calendars, cards, data.dat", false, ImportCommand},
    {{.name = "daymedit export", .options = kExportOptions,
      .purpose =
          "Writes the reminders to standard output as iCalendar: one all-day event a\n"
          "reminder, repeating every year.\n",
      .version = false, .negative_numbers = true},
     "write the reminders as iCalendar", true, ExportCommand},
    {SyncSyntax(), kSyncSummary, false, SyncCommand},
};

// The syntax of the program itself, used when the first argument is an option and for an unknown
// command. Its usage is written out, as the commands are no operands of its own.
const cmdline::Syntax kDaymedit = {
    .name = "daymedit",
    .purpose =
        "Without arguments, a text menu creates the reminder file data.dat in the current\n"
        "directory or adds a reminder to it. A command does one thing and ends (COMMAND\n"
        "--help tells more):\n",
    .usage = "[--help | --version | COMMAND [ARGUMENT...]]",
};

// The commands' lines of daymedit's --help: "  add MESSAGE MONTH DAY ... add one reminder".
std::string CommandList() {
  // Usage and summary are gathered first, because the column of the summaries depends on the
  // longest usage.
  std::vector<std::pair<std::string, const char*>> lines;
  size_t width = 0;
  for (const Command& command : kCommands) {
    std::string usage = cmdline::UsageText(command.syntax);
    // In "Usage: daymedit add MESSAGE MONTH DAY" the first two blanks are at 6 and 15, so the text
    // is kept from 16, "add MESSAGE MONTH DAY". The last character is then dropped as well, so
    // that the summary can follow on the same row.
    usage = usage.substr(usage.find(' ', usage.find(' ') + 1) + 1);  // after "Usage: daymedit "
    usage.pop_back();
    lines.push_back({usage, command.summary});
    width = std::max(width, usage.size());
  }
  std::string list;
  for (auto& [usage, summary] : lines) {
    // Pads with blanks and cuts nothing, since width is the largest of these sizes.
    usage.resize(width, ' ');
    list.append("  ").append(usage).append("  ").append(summary).append("\n");
  }
  return list;
}

// The options are answered before run is called, so a request for help does none of the command's
// work. The Stop at the end keeps the promise of noreturn even if a command's function came back.
[[noreturn]] void RunCommand(const Command& command, std::span<const char* const> words) {
  const cmdline::CommandLine line = cmdline::Read(command.syntax, words);
  cmdline::Answer(line);
  command.run(command, line);
  rt::Stop(rt::kExitNormal);  // every command ends the program itself
}

}  // namespace

std::span<const Command> Commands() { return kCommands; }

// "daymedit add" gives "add". A name without a blank would come back whole, as npos + 1 is 0.
std::string_view CommandWord(const Command& command) {
  const std::string_view name = command.syntax.name;
  return name.substr(name.find(' ') + 1);
}

// Needs argc of at least 2, as argv[1] is read unchecked; main calls it just then. With argc 2 the
// rest is an empty span.
void RunCommandLine(int argc, const char* const* argv) {
  const std::string_view first = argv[1];
  const std::span<const char* const> rest(argv + 2, size_t(argc - 2));
  // An empty first argument does not start with a dash either, so it is reported as an unknown
  // command.
  if (!first.starts_with("-")) {
    for (const Command& command : kCommands)
      if (first == CommandWord(command)) RunCommand(command, rest);
    cmdline::UsageError(kDaymedit, "unknown command '" + std::string(first) + "'");
  }
  // Options come before a command; daymedit's own are --help and --version alone.
  cmdline::Answer(cmdline::Read(kDaymedit, argc, argv), CommandList());
  // Reached when Answer returns, that is, when no option has ended the program.
  cmdline::UsageError(kDaymedit, "takes a command");
}

// A missing name becomes "", which matches no entry and leads to the message at the end. A match
// therefore implies argc of at least 2, and argc - 2 cannot go below zero.
void RunCalendarHelper(int argc, const char* const* argv) {
  const std::string_view name = argc > 1 ? argv[1] : "";
  std::string own;
  for (const Command& command : kCommands) {
    // Entries of daymedit itself are skipped before their names are compared: "daymedit-calendar
    // add" ends in the message below, though add is in the table.
    if (!command.in_calendar_helper) continue;
    if (name == CommandWord(command)) RunCommand(command, {argv + 2, size_t(argc - 2)});
    // Collects the helper's own commands for that message; with export alone marked, it reads
    // "(daymedit export)".
    own += std::string(own.empty() ? "" : ", ") + command.syntax.name;
  }
  std::fprintf(stderr, "daymedit-calendar: run by daymedit (%s)\n", own.c_str());
  rt::Stop(rt::kExitUsageError);
}

}  // namespace editor
