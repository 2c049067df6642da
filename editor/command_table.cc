#include "editor/command_table.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "editor/commands.h"
#include "shared/command_line.h"

namespace editor {
namespace {

constexpr int kAnswered = cmdline::kAnswered;
constexpr int kUsage = cmdline::kUsageError;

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
};

void PrintUsage(std::FILE* out) {
  std::fputs("Usage: daymedit [--help | --version | COMMAND [ARGUMENT...]]\n", out);
}

void PrintCommandUsage(std::FILE* out, const Command& command) {
  std::fprintf(out, "Usage: daymedit %s%s%s\n", command.name, *command.synopsis ? " " : "",
               command.synopsis);
}

[[noreturn]] void EndAfterOutput() { cmdline::EndAfterOutput("daymedit"); }

[[noreturn]] void PrintHelp() {
  PrintUsage(stdout);
  std::fputs(
      "Without arguments, a text menu creates the reminder file data.dat in the current\n"
      "directory or adds a reminder to it. A command does one thing and ends:\n\n",
      stdout);
  for (const Command& command : kCommands) {
    std::string line = std::string(command.name) + " " + command.synopsis;
    std::fprintf(stdout, "  %-40s %s\n", line.c_str(), command.summary);
  }
  std::fputs("\n  --help     show this help (after a command, the command's) and exit\n"
             "  --version  show the version and exit\n"
             "\nSee daymedit(1).\n",
             stdout);
  EndAfterOutput();
}

[[noreturn]] void PrintCommandHelp(const Command& command) {
  PrintCommandUsage(stdout, command);
  std::fputs(command.help, stdout);
  std::fputs("\nSee daymedit(1).\n", stdout);
  EndAfterOutput();
}

[[noreturn]] void TopUsageError(const std::string& reason) {
  std::fprintf(stderr, "daymedit: %s\n", reason.c_str());
  PrintUsage(stderr);
  std::exit(kUsage);
}

}  // namespace

void UsageError(const Command& command, const std::string& reason) {
  std::fprintf(stderr, "daymedit %s: %s\n", command.name, reason.c_str());
  PrintCommandUsage(stderr, command);
  std::exit(kUsage);
}

void Refuse(const Command& command, const std::string& reason) {
  std::fprintf(stderr, "daymedit %s: %s\n", command.name, reason.c_str());
  std::exit(kUsage);
}

Arguments TakeOptions(const Command& command, const Arguments& arguments,
                      const std::vector<Option>& options) {
  Arguments rest;
  bool options_end = false;
  for (std::string_view word : arguments) {
    if (options_end || word.size() < 2 || word[0] != '-') {
      rest.push_back(word);
      continue;
    }
    if (word == "--") {
      options_end = true;
      continue;
    }
    if (word == "--help") {
      if (arguments.size() == 1) PrintCommandHelp(command);
      UsageError(command, "--help takes no other argument");
    }
    bool known = false;
    for (const Option& option : options) {
      const bool takes_value = option.name.back() == '=';
      if (takes_value ? word.starts_with(option.name) : word == option.name) {
        *option.value = takes_value ? word.substr(option.name.size()) : word;
        known = true;
      }
    }
    if (!known) UsageError(command, "unknown option '" + std::string(word) + "'");
  }
  return rest;
}

void RunCommandLine(int argc, const char* const* argv) {
  const std::string_view first = argv[1];
  if (first == "--help" || first == "--version") {
    if (argc > 2) TopUsageError(std::string(first) + " takes no other argument");
    if (first == "--help") PrintHelp();
    cmdline::AnswerVersion("daymedit");
  }
  for (const Command& command : kCommands) {
    if (first != command.name) continue;
    command.run(command, Arguments(argv + 2, argv + argc));
    std::exit(kAnswered);  // every command ends the program itself
  }
  if (first.starts_with("-")) TopUsageError("unknown argument '" + std::string(first) + "'");
  TopUsageError("unknown command '" + std::string(first) + "'");
}

}  // namespace editor
