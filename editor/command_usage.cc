// What every command shares: its usage line, its help, its refusals, its options.
#include <cstdio>
#include <cstdlib>

#include "editor/command_table.h"
#include "shared/command_line.h"

namespace editor {
namespace {

// The stream is a parameter because help goes to standard output and errors to standard error. An
// empty synopsis gets no blank in front, so list prints "Usage: daymedit list".
void PrintCommandUsage(std::FILE* out, const Command& command) {
  std::fprintf(out, "Usage: daymedit %s%s%s\n", command.name, *command.synopsis ? " " : "",
               command.synopsis);
}

[[noreturn]] void PrintCommandHelp(const Command& command) {
  PrintCommandUsage(stdout, command);
  std::fputs(command.help, stdout);
  std::fputs("\nSee daymedit(1).\n", stdout);
  cmdline::EndAfterOutput("daymedit");
}

}  // namespace

void UsageError(const Command& command, const std::string& reason) {
  std::fprintf(stderr, "daymedit %s: %s\n", command.name, reason.c_str());
  PrintCommandUsage(stderr, command);
  std::exit(cmdline::kUsageError);
}

void Refuse(const Command& command, const std::string& reason) {
  std::fprintf(stderr, "daymedit %s: %s\n", command.name, reason.c_str());
  std::exit(cmdline::kUsageError);
}

void Fail(const Command& command, const std::string& reason) {
  std::fprintf(stderr, "daymedit %s: %s\n", command.name, reason.c_str());
  std::exit(1);
}

// One pass over the words: plain ones go to the result in their order, options are written through
// their value pointers, so options may stand before, between or after the arguments. An option
// given twice keeps its last value.
Arguments TakeOptions(const Command& command, const Arguments& arguments,
                      const std::vector<Option>& options) {
  Arguments rest;
  bool options_end = false;
  for (std::string_view word : arguments) {
    // A negative month or day is an argument (one that add refuses), not an option.
    const bool negative_number =
        word.size() >= 2 && word[0] == '-' && word[1] >= '0' && word[1] <= '9';
    // A lone "-" and an empty word are too short to be options and stay arguments, as does "-5".
    if (options_end || word.size() < 2 || word[0] != '-' || negative_number) {
      rest.push_back(word);
      continue;
    }
    // Only the first "--" is dropped; a second one is kept as an argument, because options_end is
    // tested earlier.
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
      // A name ending in '=' matches as a prefix: "--leap-day=feb28" yields "feb28", and
      // "--leap-day=" is known too, with an empty value. back() needs a name that is not empty.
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

}  // namespace editor
