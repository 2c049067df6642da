// The command line of every program and command, read from its table of options before any
// file or the terminal is touched, by the same rules everywhere:
//   --name              an option that takes no value
//   --name=VALUE        an option that takes a value; or --name VALUE, the value the next word
//   --name[=VALUE]      an optional value, given only after '='
//   --                  ends the options: every word after it is an operand
//   --help, --version   alone, they ask for the help (written from the table) or the version
// A mistake is answered by one wording: "NAME: unknown option '--x'", "NAME: --ahead given
// twice", ..., then the usage, on standard error; exit code 2, nothing on standard output.
#ifndef SHARED_COMMAND_LINE_H_
#define SHARED_COMMAND_LINE_H_

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace cmdline {

enum class Takes {
  kNothing,        // --catch-up
  kValue,          // --ahead=7 or --ahead 7
  kOptionalValue,  // --notify or --notify=fallback
};

// One line of a table of options.
struct Option {
  const char* name;  // "--ahead"
  Takes takes = Takes::kNothing;
  // What the value is, as the help shows it: a name in capitals for a value of the
  // program's own kind ("N", "FILE"), or the words it may be, split by '|' ("feb28|mar1"),
  // which the reader then checks itself. nullptr with Takes::kNothing.
  const char* value = nullptr;
  // For a value named in capitals: what it may be, in a usage error ("a number of days
  // from 1 to 366"), and whether a given one is that; nullptr: any value.
  const char* accepted = nullptr;
  bool (*valid)(std::string_view value) = nullptr;
  const char* help = "";  // lines, each ended by '\n'
  bool repeats = false;    // may be given more than once, each time with its value
};

// Two options that do not go together.
struct Conflict {
  const char* one;
  const char* other;
};

// A program's or command's command line.
struct Syntax {
  const char* name;  // as typed: "daymind", or "daymedit export" for a command
  std::span<const Option> options = {};
  // The operands after the options, as the usage shows them ("N...", "FILE..."); nullptr
  // when there are none: then any word that is no option is an unknown argument, "--" too.
  const char* operands = nullptr;
  const char* purpose = "";  // the help's description, lines each ended by '\n'
  std::span<const Conflict> conflicts = {};
  bool version = true;            // takes --version (a program; a command does not)
  bool negative_numbers = false;  // "-5" is an operand, not an option
  // The usage after "Usage: NAME ", where the one the table gives would not say enough.
  const char* usage = nullptr;
};

// A table holds at most this many options.
constexpr size_t kMostOptions = 24;

enum class Request { kWork, kHelp, kVersion, kBadUsage };

// What a command line asks for, read by Read: each option of the table given at most once,
// its value, and the operands. The syntax and the words it was read from must outlive it.
class CommandLine {
 public:
  Request request() const { return request_; }
  const std::string& error() const { return error_; }  // kBadUsage: what is wrong, one line
  const Syntax& syntax() const { return *syntax_; }

  // Whether the option of that name was given.
  bool Given(std::string_view name) const;
  // Its value; nullopt when it was not given, or given without one (an optional value).
  std::optional<std::string_view> Value(std::string_view name) const;
  // Every value of an option that repeats, in the order given.
  std::vector<std::string_view> Values(std::string_view name) const;
  const std::vector<std::string_view>& operands() const { return operands_; }
  // The words read, as they were given.
  std::span<const char* const> arguments() const { return arguments_; }

  // The same reading turned into a usage error, for what only the program can judge.
  void SetError(std::string error);

 private:
  friend CommandLine Read(const Syntax& syntax, std::span<const char* const> arguments);
  struct Taken {
    bool given = false;
    bool has_value = false;
    std::string_view value;
  };
  const Taken* Find(std::string_view name) const;
  // Takes the option at that place in the table, with the value after '=' or, where it needs
  // one, the next word (*at moves past it); "" or what is wrong, one line.
  std::string Take(size_t place, std::optional<std::string_view> value,
                   std::span<const char* const> arguments, size_t* at);

  const Syntax* syntax_ = nullptr;
  Request request_ = Request::kWork;
  std::string error_;
  std::array<Taken, kMostOptions> taken_{};  // by the option's place in the table
  std::vector<std::string_view> operands_;
  std::vector<std::pair<size_t, std::string_view>> repeated_;  // (option's place, value)
  std::span<const char* const> arguments_;
};

// Reads the words after the program's or command's name. It allocates nothing for a command
// line without operands or mistakes.
CommandLine Read(const Syntax& syntax, std::span<const char* const> arguments);
// The same from main's arguments (argv[0] the program).
CommandLine Read(const Syntax& syntax, int argc, const char* const* argv);

// Returns when the command line asks for work; otherwise answers it and ends the program:
// the help (with more_help after the purpose) or the version on standard output, exit 0,
// or the usage error on standard error, exit 2.
void Answer(const CommandLine& line, std::string_view more_help = {});

// "NAME: REASON" and the usage on standard error, exit 2.
[[noreturn]] void UsageError(const Syntax& syntax, std::string_view reason);

// The texts of the table: "Usage: NAME ...\n", the option lines of the help, the whole help.
std::string UsageText(const Syntax& syntax);
std::string OptionsHelp(const Syntax& syntax);
std::string HelpText(const Syntax& syntax, std::string_view more_help = {});

// "NAME VERSION" on standard output, then EndAfterOutput.
[[noreturn]] void AnswerVersion(const char* name);
// Ends the program once standard output is written: exit 0, or 1 with a line on standard
// error when it cannot be written.
[[noreturn]] void EndAfterOutput(const char* name);

}  // namespace cmdline

#endif  // SHARED_COMMAND_LINE_H_
