/*
 * Picks the directory to work in, then either sets up the drive with its additions or starts a
 * program there. Each step returns an Outcome, and one that is not done keeps the later steps from
 * running.
 */
#include "setup/commands.h"

#include <cerrno>

#include "host/dos/host_files.h"
#include "setup/desktop_entries.h"
#include "setup/drive.h"
#include "setup/login_lines.h"
#include "setup/setup_output.h"

Outcome ChooseDirectory(const SetupOptions& options, const Setup& setup, std::string* directory) {
  if (options.directory) {
    *directory = *options.directory;
    return Done();
  }
  // Only the default needs HOME; a directory named in the options is taken without it.
  if (setup.places.home.empty()) return Failed("HOME is not set: name the directory");
  *directory = setup.places.home + "/drive-c";
  return Done();
}

Outcome SetUpAll(Setup& setup, const SetupOptions& options, const std::string& directory) {
  std::string drive;
  Outcome outcome = SetUpDrive(setup, directory, false, &drive);
  if (outcome.done() && options.login) outcome = AddLoginLine(setup, drive);
  if (outcome.done() && options.desktop) outcome = AddDesktopEntries(setup, drive);
  return outcome;
}

Outcome RunInDrive(Setup& setup, const SetupOptions& options, const std::string& directory) {
  if (!IsDrive(setup, directory)) {
    std::string drive;
    Outcome outcome = SetUpDrive(setup, directory, true, &drive);
    if (!outcome.done()) return outcome;
  }
  // Output goes out first: RunProgramIn comes back only on failure, so nothing after it would run
  // on success.
  Outcome written = WriteOutput();
  if (!written.done()) return written;
  const std::string program = setup.programs + "/" + options.program;
  std::vector<std::string> arguments = {program};
  arguments.insert(arguments.end(), options.arguments.begin(), options.arguments.end());
  const int error = dos::RunProgramIn(directory, program, arguments);
  return Failed("cannot run " + program + " in " + directory + ": " + dos::HostErrorText(error),
                error == ENOENT ? rt::kExitProgramNotFound : rt::kExitProgramNotRun);
}
