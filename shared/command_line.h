// The command line, handled first thing in main, before any file or the terminal is
// touched: --help and --version for every program, and the ways a program's own parser
// answers (help, version, usage error) and ends.
#ifndef SHARED_COMMAND_LINE_H_
#define SHARED_COMMAND_LINE_H_

#include <string>

namespace cmdline {

struct Program {
  const char* name;     // as typed: "daymind"
  const char* purpose;  // the help's description, one or more lines, each ended by '\n'
};

// Exit codes of a run that only answered its command line.
constexpr int kAnswered = 0;
constexpr int kUsageError = 2;
constexpr int kOutputFailed = 1;

// What the arguments ask for: nothing (go on with the work), the help, the version, or a
// usage error.
enum class Request { kWork, kHelp, kVersion, kBadUsage };
Request Parse(int argc, const char* const* argv);

// Returns when there are no arguments; otherwise answers them (help or version on standard
// output, a usage error on standard error) and ends the program.
void Handle(int argc, const char* const* argv, const Program& program);

// "NAME VERSION" on standard output, then EndAfterOutput.
[[noreturn]] void AnswerVersion(const char* name);
// Ends the program once standard output is written: exit kAnswered, or kOutputFailed with
// a line on standard error when it cannot be written.
[[noreturn]] void EndAfterOutput(const char* name);
// "NAME: REASON" and the usage on standard error, exit kUsageError.
[[noreturn]] void UsageError(const char* name, const std::string& reason, const char* usage);

}  // namespace cmdline

#endif  // SHARED_COMMAND_LINE_H_
