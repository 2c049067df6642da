#include "host/dos/drive_watch.h"

#include <strings.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/dos/real_disk.h"

namespace dos {
namespace {

constexpr uint32_t kChanges = IN_CLOSE_WRITE | IN_CREATE | IN_DELETE | IN_MOVED_FROM |
                              IN_MOVED_TO | IN_ATTRIB;
// The directory itself gone or its watch lost: what stood there may have changed too.
constexpr uint32_t kLost = IN_DELETE_SELF | IN_MOVE_SELF | IN_IGNORED | IN_Q_OVERFLOW;

}  // namespace

DriveWatch::DriveWatch(std::string_view name) : name_(name) {
  fd_ = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  if (fd_ < 0) return;
  // Through the drive's open directory, so the watch is on the drive whatever its path.
  char path[32];
  std::snprintf(path, sizeof path, "/proc/self/fd/%d", DriveDirectory());
  if (inotify_add_watch(fd_, path, kChanges | IN_ONLYDIR) < 0) {
    close(fd_);
    fd_ = -1;
  }
}

DriveWatch::~DriveWatch() {
  if (fd_ >= 0) close(fd_);
}

bool DriveWatch::TakeChange() {
  if (fd_ < 0) return false;
  bool changed = false;
  alignas(inotify_event) char events[4096];
  for (;;) {
    const ssize_t got = read(fd_, events, sizeof events);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) return changed;  // EAGAIN: nothing more came
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if (event->mask & kLost) changed = true;
      else if (event->len > 0 && strcasecmp(event->name, name_.c_str()) == 0) changed = true;
      at += ssize_t(sizeof(inotify_event) + event->len);
    }
  }
}

}  // namespace dos
