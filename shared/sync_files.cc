/*
 * Builds the names of the sync files from a directory, the drive's path and a suffix, and removes
 * them for a given drive. Remove takes the configuration, the status, the log and the lock in that
 * order and stops at the first failure; what went before it is already listed in removed.
 */
#include "shared/sync_files.h"

#include "host/dos/log_file.h"

namespace sync_files {
namespace {

constexpr const char* kConfiguration = ".sync";
constexpr const char* kStatus = ".sync-status";
constexpr const char* kLog = ".sync-status-log";
constexpr const char* kLock = kLockSuffix;

}  // namespace

dos::StateFile Configuration() {
  return dos::StateFile::OfThisDrive(dos::ConfigDirectory(), kConfiguration);
}

dos::StateFile Status() { return dos::StateFile::OfThisDrive(dos::StateDirectory(), kStatus); }

std::string LogPath() { return dos::StateFile::OfThisDrive(dos::StateDirectory(), kLog).Path(); }

std::string Remove(const std::string& config_directory, const std::string& state_directory,
                   const std::string& drive_path, std::vector<RemovedFile>* removed) {
  const struct {
    const std::string& directory;
    const char* suffix;
    const char* what;
  } files[] = {{config_directory, kConfiguration, "the sync configuration"},
               {state_directory, kStatus, "the sync status"}};
  for (const auto& file : files) {
    // Without a directory there is nothing to look for, which is no failure.
    if (file.directory.empty()) continue;
    std::vector<std::string> paths;
    const std::string failed =
        dos::StateFile(file.directory, drive_path, file.suffix).Remove(&paths);
    // Listed before the failure is looked at, so files that went are reported even when a later
    // one could not be removed.
    for (const std::string& path : paths) removed->push_back({path, file.what});
    if (!failed.empty()) return failed;
  }
  // The log and the lock are named as the status is; the log holds only what a status
  // of this drive would take.
  for (const char* suffix : {kLog, kLock}) {
    const std::string path = dos::StateFile(state_directory, drive_path, suffix).Path();
    if (path.empty()) continue;
    bool existed = false;
    if (std::string failed = dos::LogFile(path).Remove(&existed); !failed.empty()) return failed;
    // Comparing pointers is enough, since the loop runs over these very constants. The lock goes
    // without being reported.
    if (existed && suffix == kLog) removed->push_back({path, "the log of a sync cut short"});
  }
  return "";
}

}  // namespace sync_files
