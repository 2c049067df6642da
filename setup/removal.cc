/*
 * Undoes a set-up by running a fixed table of steps that share one signature, stopping at the
 * first that fails. The steps also share one flag, which tells the end of the run whether anything
 * was found. The two steps about a drive find its files by the drive's name, so they work that
 * name out before they delete anything.
 */
#include "setup/removal.h"

#include "host/dos/state_file.h"
#include "shared/sync_files.h"
#include "setup/desktop_entries.h"
#include "setup/drive.h"
#include "setup/login_lines.h"

namespace {

// The drive's resolved path, or the name as given once the drive is gone.
std::string DriveName(Setup& setup, const std::string& directory) {
  // Resolve is asked only when a directory stands there. If either call fails, the absolute form
  // of the name is used, so that what was kept for a deleted drive can still be looked for.
  std::string drive;
  if (setup.files.Look(directory).type != dos::PathType::kDirectory ||
      setup.files.Resolve(directory, &drive) != 0)
    drive = AbsoluteName(setup, directory);
  return drive;
}

// The catch-up state daymind keeps for the drive.
Outcome RemoveCatchUpState(Setup& setup, const std::string& directory, bool* removed) {
  const std::string drive = DriveName(setup, directory);
  // With no state folder there is nowhere to look, which is a success with nothing removed.
  if (setup.places.states.empty()) return Done();
  std::vector<std::string> files;
  const std::string failed = dos::StateFile(setup.places.states, drive).Remove(&files);
  // The files listed are reported before the failure is looked at, so a removal that stops halfway
  // still names them.
  for (const std::string& file : files) setup.say(file + ": the catch-up state of " + drive + " removed");
  *removed = *removed || !files.empty();
  return failed.empty() ? Done() : Failed("cannot remove the catch-up state: " + failed);
}

// What daymedit sync keeps for the drive: its configuration and status.
Outcome RemoveSyncFiles(Setup& setup, const std::string& directory, bool* removed) {
  const std::string drive = DriveName(setup, directory);
  std::vector<sync_files::RemovedFile> files;
  const std::string failed =
      sync_files::Remove(setup.places.configs, setup.places.states, drive, &files);
  for (const auto& file : files) setup.say(file.path + ": " + file.what + " of " + drive + " removed");
  *removed = *removed || !files.empty();
  return failed.empty() ? Done() : Failed("cannot remove the sync files: " + failed);
}

// The directory is taken only to fit the table's signature.
Outcome RemoveLogins(Setup& setup, const std::string&, bool* removed) {
  return RemoveLoginLines(setup, removed);
}

Outcome RemoveEntries(Setup& setup, const std::string&, bool* removed) {
  return RemoveDesktopEntries(setup, removed);
}

// What --remove takes back, in this order; each step says what it removed.
using Removal = Outcome (*)(Setup& setup, const std::string& directory, bool* removed);
constexpr Removal kRemovals[] = {RemoveLogins, RemoveEntries, RemoveCatchUpState, RemoveSyncFiles};

}  // namespace

Outcome RemoveAll(Setup& setup, const std::string& directory) {
  bool removed = false;
  for (Removal removal : kRemovals) {
    Outcome outcome = removal(setup, directory, &removed);
    // Steps after a failed one are not run, and what the earlier ones removed stays removed.
    if (!outcome.done()) return outcome;
  }
  // Finding nothing is no failure: a second --remove says so and still ends as done.
  if (!removed)
    setup.say("nothing of daymind-setup's found: no login line, desktop entry, catch-up state "
              "or sync setting");
  return Done();
}
