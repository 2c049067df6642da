/*
 * Builds the texts of notifications and sends them in place of a reminder screen. Both public
 * senders wrap Send in a lambda that says whether the reminder went out; with `sent` the lambda is
 * handed to SendOnce, which may skip it, and otherwise it runs directly. They differ where there
 * is no bus: NotifyInsteadOfScreen ends the program, NotifyWhereNoScreen returns false so that its
 * caller can go on.
 */
#include "display/reminder_notification.h"

#include <cstdio>

#include "host/bios/view/notification_view.h"
#include "shared/runtime.h"

namespace {

constexpr int kExitNotificationFailed = 1;

// What a watcher's reminder offers where the server shows actions.
constexpr bios::NotifyAction kReminderActions[] = {{"tomorrow", "Tomorrow"}, {"done", "Done"}};

// The text sent, with the reminder's actions where `sent` offers them.
bios::NotifyOutcome Send(const NotificationText& text, SentNotifications* sent) {
  std::span<const bios::NotifyAction> actions;
  if (sent != nullptr && sent->OffersActions()) actions = kReminderActions;
  const bios::NotifyOutcome outcome = bios::Notify(text.summary, text.lines, actions);
  // The id is kept only when the notification did go out with actions; asking for them does not
  // settle that.
  if (outcome.with_actions) sent->SentWithActions(outcome.id);
  return outcome;
}

[[noreturn]] void StopWithNotificationError(const std::string& error) {
  std::fprintf(stderr, "daymind: %s\n", error.c_str());
  rt::Stop(kExitNotificationFailed);
}

}  // namespace

NotificationText ReminderNotification(std::string_view message, std::string_view due) {
  // The lines are views: the characters of message have to outlive the text returned.
  NotificationText text{"daymind", {message}};
  if (!due.empty()) text.summary.append(": due ").append(due);
  return text;
}

NotificationText ComingUpNotification(const std::vector<std::string>& lines) {
  // Views again, into the strings of `lines`, which must stay alive and unchanged while the text
  // is used.
  return {"daymind: coming up", std::vector<std::string_view>(lines.begin(), lines.end())};
}

bool NotifyInsteadOfScreen(NotifyWhen when, const NotificationText& text,
                           SentNotifications* sent) {
  if (when != NotifyWhen::kAlways) return false;
  auto send = [&] {
    const bios::NotifyOutcome outcome = Send(text, sent);
    if (outcome.result != bios::NotifyOutcome::Result::kShown)
      StopWithNotificationError(outcome.error);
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
    const bios::NotifyOutcome outcome = Send(text, sent);
    switch (outcome.result) {
      case bios::NotifyOutcome::Result::kShown:
        return true;
      case bios::NotifyOutcome::Result::kNoBus:
        // Passed back through SendOnce, false keeps the reminder from being recorded as sent.
        return false;
      case bios::NotifyOutcome::Result::kFailed:
        break;
    }
    StopWithNotificationError(outcome.error);
  };
  return sent ? sent->SendOnce(send) : send();
}
