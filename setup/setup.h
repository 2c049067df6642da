// What every step of daymind-setup works with, and how a step ends.
#ifndef SETUP_SETUP_H_
#define SETUP_SETUP_H_

#include <functional>
#include <string>

#include "host/dos/host_file_system.h"
#include "setup/places.h"
#include "shared/run_errors.h"

struct Setup {
  dos::HostFileSystem& files;
  Places places;
  std::string login_shell;  // $SHELL, else the user's passwd entry; may be empty
  std::string programs;     // the folder of daymind-setup and the programs beside it
  std::function<void(const std::string&)> say;  // one line of what was done
};

// Done, or what failed ("daymind-setup: WHAT" on standard error) and the exit code.
struct Outcome {
  std::string failure;
  int exit_code = rt::kExitNormal;
  bool done() const { return failure.empty(); }
};

inline Outcome Done() { return {}; }
inline Outcome Failed(std::string what, int exit_code = rt::kExitSetupFailed) {
  return {std::move(what), exit_code};
}

#endif  // SETUP_SETUP_H_
