/*
 * Chooses what the program does when it is started with arguments. RunCommandLine answers --help
 * and --version itself; otherwise it looks the first word up in kCommands and hands the matching
 * row and the remaining words to that row's function. PrintHelp walks the same table, so a row
 * added there is both runnable and listed. No path goes back to the caller: each one ends the
 * process.
 */
#include "editor/command_table.h"

#include <cstdio>
#include <cstdlib>

#include "editor/calendar_texts.h"
#include "editor/commands.h"
#include "shared/command_line.h"

namespace editor {
namespace {

const Command kCommands[] = {
    {"add", "MESSAGE MONTH DAY", "add one reminder",
     "Appends one reminder to data.dat (created when missing). MONTH is 1 to 12, DAY a day\n"
     "that month has (29 February included); MESSAGE holds 1 to 126 characters of code\n"
     "page 437, no line break.\n",
     AddCommand},
    {"list", "", "list the reminders, numbered",
     "Lists the reminders of data.dat in file order, one a line: number, tab, month/day,\n"
     "tab, message; a date that no year has is marked \"(impossible date)\".\n",
     ListCommand},
    {"remove", "[--dry-run] N...", "remove the reminders with those numbers",
     "Removes the reminders with the numbers that list gives them and prints them as list\n"
     "does; every other byte of data.dat stays as it was.\n"
     "\n  --dry-run  print what would be removed, change nothing\n",
     RemoveCommand},
    {"import", kImportSynopsis, kImportSummary, kImportHelp, CalendarCommand},
    {"export", kExportSynopsis, kExportSummary, kExportHelp, CalendarCommand},
};

constexpr const char* kUsage = "Usage: daymedit [--help | --version | COMMAND [ARGUMENT...]]\n";

[[noreturn]] void PrintHelp() {
  std::fputs(kUsage, stdout);
  std::fputs(
      "Without arguments, a text menu creates the reminder file data.dat in the current\n"
      "directory or adds a reminder to it. A command does one thing and ends:\n\n",
      stdout);
  for (const Command& command : kCommands) {
    // Joined first so that %-40s pads name and synopsis as one column: "add MESSAGE MONTH DAY" has
    // 21 characters and gets 19 blanks. A longer pair is not cut but pushes its summary to the
    // right.
    std::string line = std::string(command.name) + " " + command.synopsis;
    std::fprintf(stdout, "  %-40s %s\n", line.c_str(), command.summary);
  }
  std::fputs(
      "\n  --help     show this help (after a command, the command's) and exit\n"
      "  --version  show the version and exit\n"
      "\nSee daymedit(1).\n",
      stdout);
  cmdline::EndAfterOutput("daymedit");
}

[[noreturn]] void TopUsageError(const std::string& reason) {
  cmdline::UsageError("daymedit", reason, kUsage);
}

}  // namespace

// Needs argc of at least 2, because argv[1] is read without a test; main calls it only when argc >
// 1.
void RunCommandLine(int argc, const char* const* argv) {
  const std::string_view first = argv[1];
  if (first == "--help" || first == "--version") {
    if (argc > 2) TopUsageError(std::string(first) + " takes no other argument");
    if (first == "--help") PrintHelp();
    cmdline::AnswerVersion("daymedit");
  }
  for (const Command& command : kCommands) {
    if (first != command.name) continue;
    // Skips the program's name and the command's; with argc 2 the range is empty and the command
    // gets no arguments.
    command.run(command, Arguments(argv + 2, argv + argc));
    std::exit(cmdline::kAnswered);  // every command ends the program itself
  }
  // No row matched. The dash only chooses the wording; both calls end the same way.
  if (first.starts_with("-")) TopUsageError("unknown argument '" + std::string(first) + "'");
  TopUsageError("unknown command '" + std::string(first) + "'");
}

}  // namespace editor
