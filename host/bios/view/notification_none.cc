// A build without sd-bus's header: no notification reaches a bus.
#include "host/bios/view/notification_view.h"

namespace bios {

NotifyOutcome Notify(std::string_view, std::span<const std::string_view>,
                     std::span<const NotifyAction>) {
  return {NotifyOutcome::Result::kNoBus, "this build has no D-Bus support"};
}

std::vector<NotificationEvent> TakeNotificationEvents() { return {}; }

const dos::WaitSource* NotificationSource() { return nullptr; }

}  // namespace bios
