// Every number the run time ends a program with: its own run-time errors and the exit
// codes. The DOS errors it passes on are named in host/dos/dos_errors.h.
#ifndef SHARED_RUN_ERRORS_H_
#define SHARED_RUN_ERRORS_H_

#include "host/dos/dos_errors.h"

namespace rt {

// Run-time errors raised by the run time itself.
constexpr int kDiskReadError = 100;  // a read that can never be satisfied (input ended)
constexpr int kFileNotOpen = 103;
constexpr int kFileNotOpenForInput = 104;
constexpr int kFileNotOpenForOutput = 105;
constexpr int kInvalidNumericFormat = 106;
constexpr int kHeapOverflow = 203;  // no memory for what a program keeps

// Exit codes other than a run-time error number.
constexpr int kExitNormal = 0;
constexpr int kExitGraphicsError = 1;
constexpr int kExitBreak = dos::kExitBreak;  // Ctrl-C, Ctrl-Break or a termination request

}  // namespace rt

#endif  // SHARED_RUN_ERRORS_H_
