/*
 * Matches notification events by id to the reminders in offered_, rewrites the catch-up state when
 * the action is kTomorrow, and drops the id at its first event, so that one notification is
 * decided once.
 */
#include "display/reminder_actions.h"

#include <string>

#include "host/bios/view/notification_view.h"
#include "host/dos/dos.h"
#include "shared/calendar.h"

namespace {

constexpr const char* kTomorrow = "tomorrow";

void PutOffToTomorrow(const dos::StateFile& state, const dos::Date& today,
                      const CatchUpPlan::Due& due) {
  const std::string failed = state.Update([&](const std::optional<std::string>& body) {
    std::optional<CatchUpState> now = body ? ParseCatchUpState(*body) : std::nullopt;
    // With no state, or one that does not parse, the state starts from the reminder's own due
    // date.
    CatchUpState after = now.value_or(CatchUpState(due.date));
    PutOffTo(&after, DayAfter(today), due);
    return FormatCatchUpState(after);
  });
  if (failed.empty()) return;
  const std::string line = "daymind: Tomorrow cannot be kept: " + failed + "\r\n";  // raw tty
  dos::Write(dos::kStdErr, line.data(), line.size());
}

}  // namespace

void ReminderActions::TakeEvents(const dos::StateFile& state, const dos::Date& today) {
  for (const bios::NotificationEvent& event : bios::TakeNotificationEvents()) {
    auto offered = offered_.find(event.id);
    if (offered == offered_.end()) continue;  // not ours, or decided already
    if (event.kind == bios::NotificationEvent::Kind::kAction && event.action == kTomorrow)
      PutOffToTomorrow(state, today, offered->second);
    // Erased only after the call above, which still reads the reminder through a reference into
    // the map.
    offered_.erase(offered);
  }
}

const dos::WaitSource* ReminderActions::Source() const { return bios::NotificationSource(); }
