// Reminders as desktop notifications instead of the screen: always (--notify), or only where
// no screen can show them, with no terminal and no window (--notify=fallback).
#ifndef DISPLAY_REMINDER_NOTIFICATION_H_
#define DISPLAY_REMINDER_NOTIFICATION_H_

#include <string>
#include <string_view>

#include "display/daymind_options.h"

void SetNotifyWhen(NotifyWhen when);

// `due` is the date a late reminder was due ("friday-3/9/2029"), empty for today's; the
// notification's summary names it. A notification that fails is one line on standard error
// and the end of the program with exit code 1.

// With --notify: sends the reminder and returns true; otherwise false.
bool NotifyInsteadOfScreen(const std::string& message, std::string_view due = {});
// With --notify=fallback, where detection found no screen: sends the reminder and returns
// true. False otherwise, and where there is no session bus either.
bool NotifyWhereNoScreen(const std::string& message, std::string_view due = {});

#endif  // DISPLAY_REMINDER_NOTIFICATION_H_
