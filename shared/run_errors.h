// Every number a program ends with: the run time's own run-time errors and every exit code.
// The DOS errors it passes on are named in host/dos/dos_errors.h; a code that a layer below
// ends with itself is named here too.
#ifndef SHARED_RUN_ERRORS_H_
#define SHARED_RUN_ERRORS_H_

#include "host/dos/dos_errors.h"
#include "host/graph/graph_numbers.h"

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
constexpr int kExitGraphicsError = 1;         // "graphics error": no screen could be started
constexpr int kExitNotificationFailed = 1;    // daymind --notify: a notification not sent
constexpr int kExitOutputFailed = 1;          // standard output that cannot be written
constexpr int kExitCommandFailed = 1;         // a command short of something here (a lock)
constexpr int kExitSetupFailed = 1;           // daymind-setup: a step that could not be done
constexpr int kExitUsageError = 2;            // a command line or input a command refuses
constexpr int kExitProgramNotRun = 126;       // daymind-setup --run: found but not run, as a
constexpr int kExitProgramNotFound = 127;     // shell's exec; or not found
constexpr int kExitGraphicsNotInitialized = graph::kNotInitializedExit;  // drawn without graphics
constexpr int kExitBreak = dos::kExitBreak;  // Ctrl-C, Ctrl-Break or a termination request

}  // namespace rt

#endif  // SHARED_RUN_ERRORS_H_
