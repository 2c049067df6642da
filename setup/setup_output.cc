/*
 * Prints through stdio's buffer and checks at the end that all of it went out, since a failed
 * write may show only at the flush.
 */
#include "setup/setup_output.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "shared/runtime.h"

void SayOnStandardOutput(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}

Outcome WriteOutput() {
  // ferror can report an earlier write while this flush succeeds; a stale errno would then give a
  // wrong reason.
  errno = 0;
  if (std::fflush(stdout) == 0 && !std::ferror(stdout)) return Done();
  const int error = errno;
  return Failed(std::string("cannot write to standard output: ") +
                (error ? std::strerror(error) : "write error"));
}

void EndSetup(const Outcome& outcome) {
  const Outcome written = WriteOutput();
  // A step's own failure is reported ahead of a failed write.
  const Outcome& ending = outcome.done() ? written : outcome;
  if (!ending.done()) std::fprintf(stderr, "daymind-setup: %s\n", ending.failure.c_str());
  rt::Stop(ending.exit_code);
}
