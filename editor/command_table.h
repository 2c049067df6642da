// daymedit's commands, in the manner of git: one table, each command in a file of its own.
// `daymedit COMMAND ARGUMENT...` runs one; a bad command or argument is a usage line on
// standard error and exit code 2, before anything is opened.
#ifndef EDITOR_COMMAND_TABLE_H_
#define EDITOR_COMMAND_TABLE_H_

#include <string>
#include <string_view>
#include <vector>

namespace editor {

using Arguments = std::vector<std::string_view>;  // the words after the command's name

struct Command {
  const char* name;      // "add"
  const char* synopsis;  // "MESSAGE MONTH DAY"
  const char* summary;   // one line of daymedit's --help
  const char* help;      // the command's own --help, lines ended by '\n'
  // Does the command's work and ends the program.
  void (*run)(const Command& command, const Arguments& arguments);
};

// daymedit with arguments: --help, --version or a command. Ends the program.
[[noreturn]] void RunCommandLine(int argc, const char* const* argv);

// A usage error of the command: the reason and its usage line on standard error, exit 2.
[[noreturn]] void UsageError(const Command& command, const std::string& reason);
// Input the command does not take (a month 13, an empty message): the reason on standard
// error, exit code 2, nothing touched.
[[noreturn]] void Refuse(const Command& command, const std::string& reason);
// A command that cannot do its work for want of something on this system (a lock, a
// library): the reason on standard error, exit code 1, nothing touched.
[[noreturn]] void Fail(const Command& command, const std::string& reason);
// The arguments without the options the command knows; an option it does not know, or
// "--help" anywhere but alone, is a usage error. "--" ends the options.
struct Option {
  std::string_view name;    // "--dry-run", or "--leap-day=" for one that takes a value
  std::string_view* value;  // set to the option's value (or to its name when it has none)
};
Arguments TakeOptions(const Command& command, const Arguments& arguments,
                      const std::vector<Option>& options);

}  // namespace editor

#endif  // EDITOR_COMMAND_TABLE_H_
