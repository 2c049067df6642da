// What daymind-setup says: a line on standard output for each thing it did, and at the end
// what failed on standard error.
#ifndef SETUP_SETUP_OUTPUT_H_
#define SETUP_SETUP_OUTPUT_H_

#include <string>

#include "setup/setup.h"

void SayOnStandardOutput(const std::string& line);
// Standard output written out; output that cannot be written is a failure.
Outcome WriteOutput();
// Ends the program: standard output written, then what failed, with its exit code.
[[noreturn]] void EndSetup(const Outcome& outcome);

#endif  // SETUP_SETUP_OUTPUT_H_
