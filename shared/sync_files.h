// Where daymedit sync keeps what it knows of a drive, outside it, each file named after the
// drive's resolved path: the configuration (which server, which user; never a password)
// under the configuration directory, and the status of the last sync, the log of a sync
// under way and its lock under the state directory.
#ifndef SHARED_SYNC_FILES_H_
#define SHARED_SYNC_FILES_H_

#include <string>
#include <vector>

#include "host/dos/state_file.h"

namespace sync_files {

// Of the drive the program started in.
dos::StateFile Configuration();
dos::StateFile Status();
// Beside the status file; empty when there is no state directory.
std::string LogPath();
// The suffix of the lock a sync holds for its whole run, beside the status (a WatchLock).
inline constexpr const char* kLockSuffix = ".sync-status-lock";

// Every sync file of the drive at drive_path (resolved; it need not exist any more) in those
// directories removed, each one that went added to removed with what it was ("the sync
// configuration"); "" when all went, else what failed.
struct RemovedFile {
  std::string path;
  const char* what;
};
std::string Remove(const std::string& config_directory, const std::string& state_directory,
                   const std::string& drive_path, std::vector<RemovedFile>* removed);

}  // namespace sync_files

#endif  // SHARED_SYNC_FILES_H_
