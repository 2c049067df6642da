#include "display/reminder_notification.h"

#include <cstdio>

#include "host/bios/view/notification_view.h"
#include "shared/runtime.h"

namespace {

constexpr int kExitNotificationFailed = 1;

[[noreturn]] void StopWithNotificationError(const std::string& error) {
  std::fprintf(stderr, "daymind: %s\n", error.c_str());
  rt::Stop(kExitNotificationFailed);
}

}  // namespace

NotificationText ReminderNotification(std::string_view message, std::string_view due) {
  NotificationText text{"daymind", {message}};
  if (!due.empty()) text.summary.append(": due ").append(due);
  return text;
}

NotificationText ComingUpNotification(const std::vector<std::string>& lines) {
  return {"daymind: coming up", std::vector<std::string_view>(lines.begin(), lines.end())};
}

bool NotifyInsteadOfScreen(NotifyWhen when, const NotificationText& text,
                           SentNotifications* sent) {
  if (when != NotifyWhen::kAlways) return false;
  auto send = [&] {
    const bios::NotifyOutcome outcome = bios::Notify(text.summary, text.lines);
    if (outcome.result != bios::NotifyOutcome::Result::kShown) StopWithNotificationError(outcome.error);
    return true;
  };
  if (sent) sent->SendOnce(send);
  else send();
  return true;
}

bool NotifyWhereNoScreen(NotifyWhen when, const NotificationText& text,
                         SentNotifications* sent) {
  if (when != NotifyWhen::kNoScreen) return false;
  auto send = [&] {
    const bios::NotifyOutcome outcome = bios::Notify(text.summary, text.lines);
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
