// The lock a program that stays holds on its drive for its life, so that one watches a drive
// at a time for each user: a file of its own beside the drive's state (never the state's
// lock, which every start takes for a moment), locked without waiting. The holder writes
// the drive's path and its process id into it, so a second one can name it.
#ifndef HOST_DOS_WATCH_LOCK_H_
#define HOST_DOS_WATCH_LOCK_H_

#include <string>

#include "host/dos/state_file.h"

namespace dos {

class WatchLock {
 public:
  enum class Result {
    kHeld,     // ours until the process ends
    kTaken,    // another process holds it: Holder() names it
    kFailed,   // no lock to be had (no state directory, one that cannot be written): Error()
  };
  // The lock of the drive whose state is `state`; another lock of the drive is named by a
  // suffix of its own.
  explicit WatchLock(const StateFile& state, const char* suffix = ".watch");
  ~WatchLock();
  WatchLock(const WatchLock&) = delete;
  WatchLock& operator=(const WatchLock&) = delete;

  Result Take();
  // The holder's process id as it wrote it, 0 when it cannot be read.
  long Holder() const { return holder_; }
  const std::string& Error() const { return error_; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
  std::string drive_path_;
  int fd_ = -1;
  long holder_ = 0;
  std::string error_;
};

}  // namespace dos

#endif  // HOST_DOS_WATCH_LOCK_H_
