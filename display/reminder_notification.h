// Reminders as desktop notifications instead of the screen: always (--notify), or only where
// no screen can show them, with no terminal and no window (--notify=fallback).
#ifndef DISPLAY_REMINDER_NOTIFICATION_H_
#define DISPLAY_REMINDER_NOTIFICATION_H_

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "display/daymind_options.h"

// Where the notifications sent are kept as each is sent.
class SentNotifications {
 public:
  // Under the record's lock: send() (true when it sent the reminder) unless the record has
  // the reminder as sent already, and the reminder recorded when send() sent it. True when
  // it is sent, now or before.
  virtual bool SendOnce(const std::function<bool()>& send) = 0;
  // Whether the notification offers the reminder's actions (Tomorrow and Done), and what
  // hears of it once it was sent with them, by the id the server gave it.
  virtual bool OffersActions() const { return false; }
  virtual void SentWithActions(uint32_t) {}

 protected:
  ~SentNotifications() = default;
};

// What a notification says: its summary (ASCII) and its body, a line each (code page 437).
struct NotificationText {
  std::string summary;
  std::vector<std::string_view> lines;
};
// A reminder's: summary "daymind", or "daymind: due friday-3/9/2029" for a late one (`due`
// empty for today's), and the message.
NotificationText ReminderNotification(std::string_view message, std::string_view due);
// The days ahead's (--warn): summary "daymind: coming up", one line a reminder.
NotificationText ComingUpNotification(const std::vector<std::string>& lines);

// A notification that fails is one line on standard error and the end of the program with
// exit code 1. With `sent`, it is sent only once through it.

// When `when` is always (--notify): sends the text and returns true; otherwise false.
bool NotifyInsteadOfScreen(NotifyWhen when, const NotificationText& text,
                           SentNotifications* sent);
// When `when` is where no screen is (--notify=fallback), called where detection found none:
// sends the text and returns true. False otherwise, and where there is no session bus
// either.
bool NotifyWhereNoScreen(NotifyWhen when, const NotificationText& text,
                         SentNotifications* sent);

#endif  // DISPLAY_REMINDER_NOTIFICATION_H_
