// The command line: the programs take no arguments for their work, so the only ones they
// know are --help and --version. Handled first thing in main, before any file or the
// terminal is touched.
#ifndef SHARED_COMMAND_LINE_H_
#define SHARED_COMMAND_LINE_H_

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

}  // namespace cmdline

#endif  // SHARED_COMMAND_LINE_H_
