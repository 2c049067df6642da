// daymind-setup's command line.
#ifndef SETUP_SETUP_OPTIONS_H_
#define SETUP_SETUP_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

#include "shared/command_line.h"

enum class SetupMode { kSetUp, kRemove, kRun };

struct SetupOptions {
  SetupMode mode = SetupMode::kSetUp;
  bool login = false;    // --login: also the login line
  bool desktop = false;  // --desktop: also the desktop entries
  std::optional<std::string> directory;  // none named: ~/drive-c
  std::string program;                   // what --run runs: daymind or daymedit
  std::vector<std::string> arguments;    // and with what
};

struct ParsedSetupOptions {
  cmdline::Request request = cmdline::Request::kWork;
  SetupOptions options;
  std::string error;  // why a usage error is one
};

// The arguments after the program's name.
ParsedSetupOptions ParseSetupOptions(const std::vector<std::string>& arguments);
// The options the command line asks for; the help, the version and a usage error are
// answered here, and end the program.
SetupOptions ReadSetupOptions(int argc, const char* const* argv);

#endif  // SETUP_SETUP_OPTIONS_H_
