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

NotifyOutcome Failure(NotifyOutcome::Result result, std::string error) {
  for (char& c : error)
    if (c == '\n' || c == '\r') c = ' ';
  return {result, std::move(error)};
}

// The session bus, connected at the first notification and kept for the next ones.
sd_bus* SessionBus(const Bus& bus, int* error) {
  static sd_bus* connection = nullptr;
  if (connection == nullptr) *error = bus.OpenUser(&connection);
  return connection;
}

}  // namespace

NotifyOutcome Notify(std::string_view summary, std::span<const std::string_view> lines) {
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
  sd_bus_error call_error = {};  // no error: no name, no message, nothing to free
  sd_bus_message* reply = nullptr;
  // Notify(app_name, replaces_id, app_icon, summary, body, actions, hints, expire_timeout)
  int result = bus->CallMethod(connection, kService, kPath, kService, "Notify", &call_error,
                               &reply, "susssasa{sv}i", kAppName, uint32_t{0}, kIcon,
                               title.c_str(), body.c_str(), 0u, 1u, "urgency", "y",
                               int{kUrgencyCritical}, kNeverExpires);
  uint32_t id = 0;
  if (result >= 0) result = bus->MessageRead(reply, "u", &id);
  std::string why;
  if (result < 0)
    why = call_error.message != nullptr ? call_error.message : std::strerror(-result);
  if (reply != nullptr) bus->MessageUnref(reply);
  bus->ErrorFree(&call_error);
  if (result < 0) return Failure(Result::kFailed, "the notification was not shown: " + why);
  return {};
}

}  // namespace bios
