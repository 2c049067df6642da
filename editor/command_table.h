// daymedit's commands, in the manner of git: one table, each command in a file of its own.
// `daymedit COMMAND ARGUMENT...` runs one; a bad command or argument is a usage line on
// standard error and exit code 2, before anything is opened. The same table lists the
// commands in daymedit's --help (which the bash completion reads) and tells the calendar
// helper which commands are its own.
#ifndef EDITOR_COMMAND_TABLE_H_
#define EDITOR_COMMAND_TABLE_H_

#include <span>
#include <string_view>

#include "shared/command_line.h"

namespace editor {

struct Command {
  cmdline::Syntax syntax;   // "daymedit add", its options and operands, its --help
  const char* summary;      // its line in daymedit's --help
  bool in_calendar_helper;  // done by the calendar helper, which links the iCalendar library
  // Does the command's work with the command line read by the syntax, and ends the program.
  void (*run)(const Command& command, const cmdline::CommandLine& line);
};

std::span<const Command> Commands();
// The word that names it: "add".
std::string_view CommandWord(const Command& command);

// daymedit with arguments: --help, --version or a command. Ends the program.
[[noreturn]] void RunCommandLine(int argc, const char* const* argv);
// The calendar helper, run by daymedit as `daymedit-calendar COMMAND ARGUMENT...` for the
// commands that are its own. Ends the program.
[[noreturn]] void RunCalendarHelper(int argc, const char* const* argv);

// A usage error of the command: the reason and its usage line on standard error, exit 2.
[[noreturn]] void UsageError(const Command& command, std::string_view reason);
// Input the command does not take (a month 13, an empty message): the reason on standard
// error, exit code 2, nothing touched.
[[noreturn]] void Refuse(const Command& command, std::string_view reason);
// A command that cannot do its work for want of something on this system (a lock, a
// library): the reason on standard error, exit code 1, nothing touched.
[[noreturn]] void Fail(const Command& command, std::string_view reason);

}  // namespace editor

#endif  // EDITOR_COMMAND_TABLE_H_
