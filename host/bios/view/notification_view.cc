#include "host/bios/view/notification_view.h"

#include <cstdint>
#include <cstring>

#include "host/bios/view/bus_loader.h"

namespace bios {
namespace {

constexpr const char* kService = "org.freedesktop.Notifications";
constexpr const char* kPath = "/org/freedesktop/Notifications";
constexpr const char* kAppName = "daymind";
constexpr const char* kIcon = "daymind";
constexpr uint8_t kUrgencyCritical = 2;
constexpr int32_t kNeverExpires = 0;
constexpr uint64_t kDefaultTimeout = 0;  // sd-bus's own for a call

// Bus error text can hold line breaks; each becomes a space, so "a\nb" is kept as "a b" and the
// error stays one line.
NotifyOutcome Failure(NotifyOutcome::Result result, std::string error) {
  for (char& c : error)
    if (c == '\n' || c == '\r') c = ' ';
  return {result, std::move(error)};
}

// The session bus, connected at the first notification and kept for the next ones; with
// what the server can do and the signals heard since the last look.
struct Session {
  sd_bus* connection = nullptr;
  int offers_actions = -1;  // whether its capabilities list "actions"; -1 not asked yet
  bool heard = false;       // the signals of notifications are matched
  std::vector<NotificationEvent> events;
};

Session& S() {
  static Session session;
  return session;
}

sd_bus* SessionBus(const Bus& bus, int* error) {
  Session& s = S();
  if (s.connection == nullptr) *error = bus.OpenUser(&s.connection);
  return s.connection;
}

// The connection given up (the bus went away): the next notification connects anew.
void Disconnect(const Bus& bus) {
  Session& s = S();
  if (s.connection != nullptr) bus.CloseUnref(s.connection);
  s = Session{};
}

bool OffersActions(const Bus& bus, sd_bus* connection) {
  Session& s = S();
  if (s.offers_actions >= 0) return s.offers_actions == 1;
  sd_bus_error call_error = {};
  sd_bus_message* reply = nullptr;
  bool actions = false;
  if (bus.CallMethod(connection, kService, kPath, kService, "GetCapabilities", &call_error,
                     &reply, "") >= 0 &&
      bus.EnterContainer(reply, 'a', "s") > 0) {
    const char* capability = nullptr;
    while (bus.MessageRead(reply, "s", &capability) > 0)
      if (std::strcmp(capability, "actions") == 0) actions = true;
    bus.ExitContainer(reply);
  }
  if (reply != nullptr) bus.MessageUnref(reply);
  bus.ErrorFree(&call_error);
  s.offers_actions = actions ? 1 : 0;
  return actions;
}

int OnActionInvoked(sd_bus_message* message, void*, sd_bus_error*) {
  NotificationEvent event;
  event.kind = NotificationEvent::Kind::kAction;
  const char* key = nullptr;
  if (LoadBus()->MessageRead(message, "us", &event.id, &key) > 0 && key != nullptr) {
    event.action = key;
    S().events.push_back(std::move(event));
  }
  return 0;
}

int OnNotificationClosed(sd_bus_message* message, void*, sd_bus_error*) {
  NotificationEvent event;  // kClosed
  if (LoadBus()->MessageRead(message, "uu", &event.id, &event.reason) > 0)
    S().events.push_back(std::move(event));
  return 0;
}

// The server's signals of notifications matched on the bus, once; false where it refuses.
bool Hear(const Bus& bus, sd_bus* connection) {
  Session& s = S();
  if (!s.heard)
    s.heard = bus.MatchSignal(connection, nullptr, kService, kPath, kService, "ActionInvoked",
                              OnActionInvoked, nullptr) >= 0 &&
              bus.MatchSignal(connection, nullptr, kService, kPath, kService,
                              "NotificationClosed", OnNotificationClosed, nullptr) >= 0;
  return s.heard;
}

// Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout),
// built step by step for its array of actions; the id of the answer.
int CallNotify(const Bus& bus, sd_bus* connection, const std::string& title,
               const std::string& body, std::span<const NotifyAction> actions,
               sd_bus_error* call_error, uint32_t* id) {
  std::vector<const char*> keys_and_labels;
  for (const NotifyAction& action : actions) {
    keys_and_labels.push_back(action.key);
    keys_and_labels.push_back(action.label);
  }
  keys_and_labels.push_back(nullptr);
  sd_bus_message* call = nullptr;
  sd_bus_message* reply = nullptr;
  int result = bus.NewMethodCall(connection, &call, kService, kPath, kService, "Notify");
  if (result >= 0)
    result =
        bus.Append(call, "susss", kAppName, uint32_t{0}, kIcon, title.c_str(), body.c_str());
  if (result >= 0) result = bus.AppendStrv(call, const_cast<char**>(keys_and_labels.data()));
  if (result >= 0)
    result =
        bus.Append(call, "a{sv}i", 1u, "urgency", "y", int{kUrgencyCritical}, kNeverExpires);
  if (result >= 0) result = bus.Call(connection, call, kDefaultTimeout, call_error, &reply);
  if (result >= 0) result = bus.MessageRead(reply, "u", id);
  if (reply != nullptr) bus.MessageUnref(reply);
  if (call != nullptr) bus.MessageUnref(call);
  return result;
}

}  // namespace

NotifyOutcome Notify(std::string_view summary, std::span<const std::string_view> lines,
                     std::span<const NotifyAction> actions) {
  using Result = NotifyOutcome::Result;
  const Bus* bus = LoadBus();
  if (bus == nullptr) return Failure(Result::kNoBus, "no D-Bus library (libsystemd.so.0)");
  int error = 0;
  sd_bus* connection = SessionBus(*bus, &error);
  if (connection == nullptr)
    return Failure(Result::kNoBus, std::string("no session bus: ") + std::strerror(-error));
  const std::string title(summary);
  std::string body;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) body += '\n';
    body += NotificationBody(lines[i]);
  }
  // Listening before the call: no signal of it can come before the match is in place.
  const bool with_actions =
      !actions.empty() && OffersActions(*bus, connection) && Hear(*bus, connection);
  if (!with_actions) actions = {};
  sd_bus_error call_error = {};  // no error: no name, no message, nothing to free
  uint32_t id = 0;
  const int result = CallNotify(*bus, connection, title, body, actions, &call_error, &id);
  std::string why;
  if (result < 0)
    why = call_error.message != nullptr ? call_error.message : std::strerror(-result);
  bus->ErrorFree(&call_error);
  if (result < 0) return Failure(Result::kFailed, "the notification was not shown: " + why);
  return {Result::kShown, "", id, with_actions};
}

std::vector<NotificationEvent> TakeNotificationEvents() {
  Session& s = S();
  if (!s.heard) return {};
  const Bus& bus = *LoadBus();
  int result = 0;
  while ((result = bus.Process(s.connection, nullptr)) > 0) {
  }
  std::vector<NotificationEvent> events = std::move(s.events);
  if (result < 0) Disconnect(bus);  // a bus that went away is not waited on
  return events;
}

const dos::WaitSource* NotificationSource() {
  class BusSource : public dos::WaitSource {
   public:
    int Descriptor() const override {
      const Session& s = S();
      return s.heard ? LoadBus()->GetFd(s.connection) : -1;
    }
  };
  static const BusSource source;
  return S().heard ? &source : nullptr;
}

}  // namespace bios
