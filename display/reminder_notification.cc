#include "display/reminder_notification.h"

#include <cstdio>

#include "host/bios/view/notification_view.h"
#include "shared/runtime.h"

namespace {

std::string Summary(std::string_view due) {
  std::string summary = "daymind";
  if (!due.empty()) summary.append(": due ").append(due);
  return summary;
}

[[noreturn]] void StopWithNotificationError(const std::string& error) {
  std::fprintf(stderr, "daymind: %s\n", error.c_str());
  rt::Stop(rt::kExitNotificationFailed);
}

}  // namespace

bool NotifyInsteadOfScreen(NotifyWhen when, const std::string& message, std::string_view due,
                           SentNotifications* sent) {
  if (when != NotifyWhen::kAlways) return false;
  auto send = [&] {
    const bios::NotifyOutcome outcome = bios::Notify(Summary(due), message);
    if (outcome.result != bios::NotifyOutcome::Result::kShown) StopWithNotificationError(outcome.error);
    return true;
  };
  if (sent) sent->SendOnce(send);
  else send();
  return true;
}

bool NotifyWhereNoScreen(NotifyWhen when, const std::string& message, std::string_view due,
                         SentNotifications* sent) {
  if (when != NotifyWhen::kNoScreen) return false;
  auto send = [&] {
    const bios::NotifyOutcome outcome = bios::Notify(Summary(due), message);
    switch (outcome.result) {
      case bios::NotifyOutcome::Result::kShown:
        return true;
      case bios::NotifyOutcome::Result::kNoBus:
        return false;
      case bios::NotifyOutcome::Result::kFailed:
        break;
    }
    StopWithNotificationError(outcome.error);
  };
  return sent ? sent->SendOnce(send) : send();
}
