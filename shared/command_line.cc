/*
 * Sorts the arguments into one of four requests and answers each one but plain work by printing
 * and ending the process. Handle switches on what Parse returns. Help and version text goes out
 * through EndAfterOutput, which turns a failed flush into a failing exit code, while a usage error
 * goes to standard error.
 */
#include "shared/command_line.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "shared/version.h"

namespace cmdline {

Request Parse(int argc, const char* const* argv) {
  // An argc of 0, with no program name at all, counts as no arguments too.
  if (argc <= 1) return Request::kWork;
  if (argc > 2) return Request::kBadUsage;
  const std::string_view argument = argv[1];
  if (argument == "--help") return Request::kHelp;
  if (argument == "--version") return Request::kVersion;
  return Request::kBadUsage;
}

namespace {

void PrintUsage(std::FILE* out, const Program& program) {
  std::fprintf(out, "Usage: %s [--help | --version]\n", program.name);
}

}  // namespace

// Standard output that cannot be written is no success.
void EndAfterOutput(const char* name) {
  // Cleared so that the message reports an error of this flush and not a stale one. When only the
  // stream's error flag is set, from an earlier write, errno can stay 0 and the text is "write
  // error".
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int error = errno;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", name,
                 error ? std::strerror(error) : "write error");
    std::exit(kOutputFailed);
  }
  std::exit(kAnswered);
}

void AnswerVersion(const char* name) {
  std::fprintf(stdout, "%s %s\n", name, kVersion);
  EndAfterOutput(name);
}

void UsageError(const char* name, const std::string& reason, const char* usage) {
  std::fprintf(stderr, "%s: %s\n%s", name, reason.c_str(), usage);
  std::exit(kUsageError);
}

void Handle(int argc, const char* const* argv, const Program& program) {
  switch (Parse(argc, argv)) {
    case Request::kWork:
      return;
    case Request::kHelp:
      PrintUsage(stdout, program);
      std::fputs(program.purpose, stdout);
      std::fprintf(stdout,
                   "\n  --help     show this help and exit\n"
                   "  --version  show the version and exit\n"
                   "\nSee %s(1).\n", program.name);
      // Never returns, so control cannot run on into the version case; AnswerVersion below ends
      // the same way.
      EndAfterOutput(program.name);
    case Request::kVersion:
      AnswerVersion(program.name);
    case Request::kBadUsage:
      break;
  }
  // kBadUsage comes from more than one argument or from a single unknown one, so argv[1] exists in
  // the else branch.
  if (argc > 2) {
    std::fprintf(stderr, "%s: takes no arguments but --help or --version\n", program.name);
  } else {
    std::fprintf(stderr, "%s: unknown argument '%s'\n", program.name, argv[1]);
  }
  PrintUsage(stderr, program);
  std::exit(kUsageError);
}

}  // namespace cmdline
