/*
 * Turns the command line into a checked request. The arguments are split in two: the setup's own
 * words go through the shared option reader, and those after a leading --run and its program are
 * handed on as they stand. How the options and the directory go together is checked afterwards, on
 * the finished result. Parsing only returns what it found; printing and ending the program are
 * left to the outer function, so the tests can call the parser directly.
 */
#include "setup/setup_options.h"

#include <algorithm>
#include <cstdio>

#include "setup/drive.h"

namespace {

// ParseSetupOptions asks for the options by these names, so a name changed here must be changed
// there too.
const cmdline::Option kOptions[] = {
    {.name = "--login",
     .help = "also add the line that runs daymind --catch-up in\n"
             "DIRECTORY at every interactive login on a terminal, in\n"
             "the file your login shell reads (bash, zsh, fish or\n"
             "~/.profile); one line, whichever file held it before\n"},
    {.name = "--desktop",
     .help = "also start daymind in DIRECTORY at every desktop login\n"
             "(an XDG autostart entry) and make the menu's daymind\n"
             "and daymedit run there\n"},
    {.name = "--remove",
     .help = "remove the login lines and desktop entries this\n"
             "command wrote, and the catch-up state of DIRECTORY;\n"
             "the drive itself is kept\n"},
    {.name = "--run", .takes = cmdline::Takes::kValue, .value = "daymind|daymedit",
     .help = "first, and with the ARGUMENTs after it: run daymind or\n"
             "daymedit in ~/drive-c, setting it up first when it is\n"
             "not there (what the menu entries run)\n"},
};

const cmdline::Syntax kSetup = {
    .name = "daymind-setup",
    .options = kOptions,
    .operands = "[DIRECTORY]",
    .purpose =
        "Sets up DIRECTORY (default: ~/drive-c) as the drive the daymind programs run\n"
        "in: copies the graphics driver files into it and creates an empty reminder\n"
        "file data.dat there unless one exists. Run again, it only refreshes the\n"
        "driver files.\n",
    .usage = "[--login] [--desktop] [DIRECTORY]\n"
             "       daymind-setup --remove [DIRECTORY]\n"
             "       daymind-setup --run daymind|daymedit [ARGUMENT...]",
};

// Starts from fresh options, so nothing read before the refusal reaches the caller.
ParsedSetupOptions Refused(std::string why) {
  ParsedSetupOptions parsed;
  parsed.request = cmdline::Request::kBadUsage;
  parsed.error = std::move(why);
  return parsed;
}

// The words that are the setup's own: with --run first, only it and its program.
size_t OwnWords(const std::vector<std::string>& arguments) {
  // The prefix also matches --run=daymind, and a misspelling such as --runs, which then goes to
  // the reader alone.
  if (arguments.empty() || !arguments[0].starts_with("--run")) return arguments.size();
  // --run daymedit --help gives 2 and --run=daymind --ahead 3 gives 1. A bare --run gives 1 as
  // well, not 2, and the reader then reports the missing program.
  return std::min(arguments.size(), size_t(arguments[0] == "--run" ? 2 : 1));
}

bool RunLater(const std::vector<std::string>& arguments) {
  // The first word is skipped because --run belongs there, and the search ends at -- because a
  // --run after it can be a directory's name.
  for (size_t i = 1; i < arguments.size() && arguments[i] != "--"; ++i)
    if (arguments[i] == "--run" || arguments[i].starts_with("--run=")) return true;
  return false;
}

// What the options found ask for, checked as a whole.
ParsedSetupOptions Checked(ParsedSetupOptions parsed) {
  const SetupOptions& options = parsed.options;
  if (options.mode == SetupMode::kRemove && (options.login || options.desktop))
    return Refused("--remove goes alone with a directory");
  if (options.directory == "-") return Refused("unknown option '-'");  // no directory's name
  // An empty name is refused, but no name at all is fine and leaves the directory unset.
  if (options.directory && options.directory->empty()) return Refused("the directory name is empty");
  // Removal is let through with such a name, so that what was kept under it can still be taken
  // away.
  if (options.directory && options.mode != SetupMode::kRemove && HoldsControlCharacter(*options.directory))
    return Refused("a directory name with a control character cannot be a drive");
  return parsed;
}

}  // namespace

ParsedSetupOptions ParseSetupOptions(const std::vector<std::string>& arguments) {
  // Asked before the options are read, so this answer wins over others: --x --run is told about
  // --run, not about --x.
  if (RunLater(arguments)) return Refused("--run comes first");
  // The words point into the strings of arguments, which must stay unchanged while they are in
  // use.
  std::vector<const char*> words;
  for (const std::string& argument : arguments) words.push_back(argument.c_str());
  const size_t own = OwnWords(arguments);
  const cmdline::CommandLine line = cmdline::Read(kSetup, {words.data(), own});
  if (line.request() != cmdline::Request::kWork) {
    ParsedSetupOptions parsed;
    parsed.request = line.request();
    parsed.error = line.error();
    return parsed;
  }
  ParsedSetupOptions parsed;
  SetupOptions& options = parsed.options;
  // Returns before the checks on directories, which do not apply to the program's arguments: an
  // empty one or one with a line break is kept.
  if (auto program = line.Value("--run")) {
    options.mode = SetupMode::kRun;
    options.program = *program;
    // own counts --run and its program, whether written as two words or one, so the program's
    // arguments start right there.
    options.arguments.assign(arguments.begin() + std::ptrdiff_t(own), arguments.end());
    return parsed;
  }
  options.login = line.Given("--login");
  options.desktop = line.Given("--desktop");
  if (line.Given("--remove")) options.mode = SetupMode::kRemove;
  if (line.operands().size() > 1) return Refused("one directory only");
  if (!line.operands().empty()) options.directory = std::string(line.operands()[0]);
  return Checked(parsed);
}

SetupOptions ReadSetupOptions(int argc, const char* const* argv) {
  // Skips the program's name, so argc must be at least 1.
  const ParsedSetupOptions parsed = ParseSetupOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.request) {
    case cmdline::Request::kWork:
      return parsed.options;
    case cmdline::Request::kHelp:
      std::fputs(cmdline::HelpText(kSetup).c_str(), stdout);
      // No break is needed after this call or the one for the version, since neither returns.
      cmdline::EndAfterOutput(kSetup.name);
    case cmdline::Request::kVersion:
      cmdline::AnswerVersion(kSetup.name);
    case cmdline::Request::kBadUsage:
      // Leads to the usage error below, which ends the program, so the function returns only when
      // there is work to do.
      break;
  }
  cmdline::UsageError(kSetup, parsed.error);
}
