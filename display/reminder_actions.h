// What a watcher hears of the reminders it sent as notifications with actions, matched to
// its own notifications by the ids the server gave them. Tomorrow puts the reminder off to
// the next day in the catch-up state, so that a restart or any --catch-up start of that day
// shows it (as a late one); Done, a close by the person, an expiry or any other close leave
// it shown, as it was counted when it was sent. The close that follows an action changes
// nothing: the action decided.
#ifndef DISPLAY_REMINDER_ACTIONS_H_
#define DISPLAY_REMINDER_ACTIONS_H_

#include <cstdint>
#include <map>

#include "display/catch_up.h"
#include "host/dos/event_wait.h"
#include "host/dos/state_file.h"

class ReminderActions {
 public:
  // The reminder's notification went out with its actions, as id.
  void Offered(uint32_t id, const CatchUpPlan::Due& due) { offered_[id] = due; }
  // What the server said since the last look: Tomorrow kept in the state, to come again the
  // day after today. A state that cannot be written gives one line on standard error.
  void TakeEvents(const dos::StateFile& state, const dos::Date& today);
  // What a wait watches for the server's signals; nullptr while none can come.
  const dos::WaitSource* Source() const;

 private:
  std::map<uint32_t, CatchUpPlan::Due> offered_;
};

#endif  // DISPLAY_REMINDER_ACTIONS_H_
