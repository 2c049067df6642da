// A reminder as a desktop notification, for a run with no screen to show it on: the
// freedesktop Notify call on the session bus, through sd-bus (bus_loader.h). It stays until
// dismissed (urgency critical, no expiry); once the server has answered with an id the
// notification counts as shown.
#ifndef HOST_BIOS_VIEW_NOTIFICATION_VIEW_H_
#define HOST_BIOS_VIEW_NOTIFICATION_VIEW_H_

#include <span>
#include <string>
#include <string_view>

namespace bios {

struct NotifyOutcome {
  enum class Result {
    kShown,
    kNoBus,   // no D-Bus library, or no session bus to connect to
    kFailed,  // the bus is there, but the call failed or had no answer
  };
  Result result = Result::kShown;
  std::string error;  // what went wrong, one line without its end
};

// Sends the lines (code page 437), each a line of the body, with the summary (ASCII) as
// its title.
NotifyOutcome Notify(std::string_view summary, std::span<const std::string_view> lines);

// The body as a notification server takes it: valid UTF-8, each byte as the glyph the screen
// shows for it, and &, < and > as entities, since servers may read markup in a body.
std::string NotificationBody(std::string_view message);

}  // namespace bios

#endif  // HOST_BIOS_VIEW_NOTIFICATION_VIEW_H_
