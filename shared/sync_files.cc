#include "shared/sync_files.h"

namespace sync_files {

dos::StateFile Configuration() { return dos::StateFile::OfThisDrive(dos::ConfigDirectory(), ".sync"); }

dos::StateFile Status() { return dos::StateFile::OfThisDrive(dos::StateDirectory(), ".sync-status"); }

std::string LogPath() {
  const std::string status = Status().Path();
  return status.empty() ? "" : status + "-log";
}

std::string LockPath() {
  const std::string status = Status().Path();
  return status.empty() ? "" : status + "-lock";
}

}  // namespace sync_files
