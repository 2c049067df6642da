/*
 * Sends a reminder through bios::Notify when the mode kept in g_when calls for it. ShowReminder
 * asks NotifyInsteadOfScreen before it starts graphics and NotifyWhereNoScreen after detection
 * fails; each acts in one mode only, so a reminder is not sent twice. SetNotifyWhen must run
 * before the first reminder, or both return false.
 */
#include "display/reminder_notification.h"

#include <cstdio>

#include "host/bios/view/notification_view.h"
#include "shared/runtime.h"

namespace {

constexpr int kExitNotificationFailed = 1;

NotifyWhen g_when = NotifyWhen::kNever;

std::string Summary(std::string_view due) {
  std::string summary = "daymind";
  if (!due.empty()) summary.append(": due ").append(due);
  return summary;
}

[[noreturn]] void StopWithNotificationError(const std::string& error) {
  std::fprintf(stderr, "daymind: %s\n", error.c_str());
  rt::Stop(kExitNotificationFailed);
}

}  // namespace

void SetNotifyWhen(NotifyWhen when) { g_when = when; }

bool NotifyInsteadOfScreen(const std::string& message, std::string_view due) {
  if (g_when != NotifyWhen::kAlways) return false;
  const bios::NotifyOutcome sent = bios::Notify(Summary(due), message);
  // Here a missing session bus is an error too, since no screen is tried afterwards.
  if (sent.result != bios::NotifyOutcome::Result::kShown) StopWithNotificationError(sent.error);
  return true;
}

bool NotifyWhereNoScreen(const std::string& message, std::string_view due) {
  if (g_when != NotifyWhen::kNoScreen) return false;
  const bios::NotifyOutcome sent = bios::Notify(Summary(due), message);
  switch (sent.result) {
    case bios::NotifyOutcome::Result::kShown:
      return true;
    // Returning lets the caller report its own graphics error.
    case bios::NotifyOutcome::Result::kNoBus:
      return false;
    case bios::NotifyOutcome::Result::kFailed:
      break;
  }
  StopWithNotificationError(sent.error);
}
