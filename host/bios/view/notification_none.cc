// A build without sd-bus's header: no notification reaches a bus.
#include "host/bios/view/notification_view.h"

namespace bios {

NotifyOutcome Notify(std::string_view, std::span<const std::string_view>) {
  return {NotifyOutcome::Result::kNoBus, "this build has no D-Bus support"};
}

}  // namespace bios
