// A reminder as a desktop notification, for a run with no screen to show it on: the
// freedesktop Notify call on the session bus, through sd-bus (bus_loader.h). It stays until
// dismissed (urgency critical, no expiry); once the server has answered with an id the
// notification counts as shown.
#ifndef HOST_BIOS_VIEW_NOTIFICATION_VIEW_H_
#define HOST_BIOS_VIEW_NOTIFICATION_VIEW_H_

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "host/dos/event_wait.h"

namespace bios {

// A button a notification offers where the server can show actions.
struct NotifyAction {
  const char* key;    // what ActionInvoked names
  const char* label;  // what the button says
};

struct NotifyOutcome {
  enum class Result {
    kShown,
    kNoBus,   // no D-Bus library, or no session bus to connect to
    kFailed,  // the bus is there, but the call failed or had no answer
  };
  Result result = Result::kShown;
  std::string error;  // what went wrong, one line without its end
  uint32_t id = 0;    // shown: the server's id for it
  bool with_actions = false;  // shown with the actions asked for
};

// Sends the lines (code page 437), each a line of the body, with the summary (ASCII) as
// its title. The actions are offered only where the server's capabilities list "actions";
// then the connection stays to hear what becomes of the notification.
NotifyOutcome Notify(std::string_view summary, std::span<const std::string_view> lines,
                     std::span<const NotifyAction> actions = {});

// What the server said of a notification sent with actions, from its signals.
struct NotificationEvent {
  enum class Kind { kAction, kClosed };
  Kind kind = Kind::kClosed;
  uint32_t id = 0;
  std::string action;   // kAction: the key of the action chosen
  uint32_t reason = 0;  // kClosed: 1 expired, 2 dismissed, 3 closed by a call, 4 other
};
// The signals that came since the last look, read without waiting; none before a
// notification went with actions.
std::vector<NotificationEvent> TakeNotificationEvents();
// The session bus for a wait (dos::WaitForEvents) while it is heard; nullptr else.
const dos::WaitSource* NotificationSource();

// The body as a notification server takes it: valid UTF-8, each byte as the glyph the screen
// shows for it, and &, < and > as entities, since servers may read markup in a body.
std::string NotificationBody(std::string_view message);

}  // namespace bios

#endif  // HOST_BIOS_VIEW_NOTIFICATION_VIEW_H_
