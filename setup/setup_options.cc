#include "setup/setup_options.h"

#include <cstdio>

#include "setup/drive.h"

namespace {

constexpr const char* kName = "daymind-setup";

constexpr const char* kUsage =
    "Usage: daymind-setup [--login] [--desktop] [DIRECTORY]\n"
    "       daymind-setup --remove [DIRECTORY]\n"
    "       daymind-setup --run daymind|daymedit [ARGUMENT...]\n";

constexpr const char* kHelp =
    "Sets up DIRECTORY (default: ~/drive-c) as the drive the daymind programs run in: copies\n"
    "the graphics driver files into it and creates an empty reminder file data.dat there\n"
    "unless one exists. Run again, it only refreshes the driver files.\n"
    "\n"
    "  --login    also add the line that runs daymind --catch-up in DIRECTORY at every\n"
    "             interactive login on a terminal, in the file your login shell reads\n"
    "             (bash, zsh, fish or ~/.profile); one line, whichever file held it before\n"
    "  --desktop  also start daymind in DIRECTORY at every desktop login (an XDG autostart\n"
    "             entry) and make the menu's daymind and daymedit run there\n"
    "  --remove   remove the login lines and desktop entries this command wrote, and the\n"
    "             catch-up state of DIRECTORY; the drive itself is kept\n"
    "  --run PROGRAM [ARGUMENT...]\n"
    "             run daymind or daymedit in ~/drive-c, setting it up first when it is\n"
    "             not there (what the menu entries run)\n"
    "  --help     show this help and exit\n"
    "  --version  show the version and exit\n"
    "\n"
    "See daymind-setup(1).\n";

ParsedSetupOptions Refused(std::string why) {
  ParsedSetupOptions parsed;
  parsed.request = cmdline::Request::kBadUsage;
  parsed.error = std::move(why);
  return parsed;
}

ParsedSetupOptions ParseRun(const std::vector<std::string>& arguments) {
  if (arguments.size() < 2) return Refused("--run needs a program: daymind or daymedit");
  const std::string& program = arguments[1];
  if (program != "daymind" && program != "daymedit")
    return Refused("--run runs daymind or daymedit, not '" + program + "'");
  ParsedSetupOptions parsed;
  parsed.options.mode = SetupMode::kRun;
  parsed.options.program = program;
  parsed.options.arguments.assign(arguments.begin() + 2, arguments.end());
  return parsed;
}

// The answer to --help or --version, which stand alone.
ParsedSetupOptions Answer(const std::vector<std::string>& arguments, const std::string& option,
                          cmdline::Request request) {
  if (arguments.size() != 1) return Refused(option + " stands alone");
  ParsedSetupOptions parsed;
  parsed.request = request;
  return parsed;
}

// What the options found ask for, checked as a whole.
ParsedSetupOptions Checked(ParsedSetupOptions parsed) {
  const SetupOptions& options = parsed.options;
  if (options.mode == SetupMode::kRemove && (options.login || options.desktop))
    return Refused("--remove goes alone with a directory");
  if (options.directory && options.directory->empty()) return Refused("the directory name is empty");
  if (options.directory && options.mode != SetupMode::kRemove && HoldsControlCharacter(*options.directory))
    return Refused("a directory name with a control character cannot be a drive");
  return parsed;
}

}  // namespace

ParsedSetupOptions ParseSetupOptions(const std::vector<std::string>& arguments) {
  if (!arguments.empty() && arguments[0] == "--run") return ParseRun(arguments);
  ParsedSetupOptions parsed;
  SetupOptions& options = parsed.options;
  for (const std::string& argument : arguments) {
    if (argument == "--help") return Answer(arguments, argument, cmdline::Request::kHelp);
    if (argument == "--version") return Answer(arguments, argument, cmdline::Request::kVersion);
    if (argument == "--login") options.login = true;
    else if (argument == "--desktop") options.desktop = true;
    else if (argument == "--remove") options.mode = SetupMode::kRemove;
    else if (argument == "--run") return Refused("--run comes first");
    else if (argument[0] == '-') return Refused("unknown option '" + argument + "'");
    else if (options.directory) return Refused("one directory only");
    else options.directory = argument;
  }
  return Checked(parsed);
}

SetupOptions ReadSetupOptions(int argc, const char* const* argv) {
  const ParsedSetupOptions parsed = ParseSetupOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.request) {
    case cmdline::Request::kWork:
      return parsed.options;
    case cmdline::Request::kHelp:
      std::fputs(kUsage, stdout);
      std::fputs(kHelp, stdout);
      cmdline::EndAfterOutput(kName);
    case cmdline::Request::kVersion:
      cmdline::AnswerVersion(kName);
    case cmdline::Request::kBadUsage:
      break;
  }
  cmdline::UsageError(kName, parsed.error, kUsage);
}
