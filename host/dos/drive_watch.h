// One file of drive C watched for changes by the directory it stands in (inotify), for a
// program that stays: the file written and closed, made, removed, renamed onto or away (as a
// replace by rename does), or its mode changed. The name is matched as DOS names are,
// whatever its case.
#ifndef HOST_DOS_DRIVE_WATCH_H_
#define HOST_DOS_DRIVE_WATCH_H_

#include <string>
#include <string_view>

#include "host/dos/event_wait.h"

namespace dos {

class DriveWatch : public WaitSource {
 public:
  explicit DriveWatch(std::string_view name);
  ~DriveWatch();
  DriveWatch(const DriveWatch&) = delete;
  DriveWatch& operator=(const DriveWatch&) = delete;

  // False where the host has no inotify (or no more watches): the caller looks again now
  // and then instead.
  bool Watching() const { return fd_ >= 0; }
  // Whether the file changed since the last call, from what came meanwhile; never waits.
  bool TakeChange();
  int Descriptor() const override { return fd_; }

 private:
  std::string name_;
  int fd_ = -1;
};

}  // namespace dos

#endif  // HOST_DOS_DRIVE_WATCH_H_
