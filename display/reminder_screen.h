// The reminder screen: one message in large yellow letters on blue until Enter.
#ifndef DISPLAY_REMINDER_SCREEN_H_
#define DISPLAY_REMINDER_SCREEN_H_

#include <functional>
#include <string>
#include <string_view>

#include "display/reminder_notification.h"

struct DaymindRun;

// Returns with the text mode back, blank. When graphics cannot start it writes
// "graphics error" and ends the program with exit code 1. `due` is the date a late
// reminder was due ("friday-3/9/2029"), drawn above the message; empty for today's. Sent as
// a notification instead, it is sent once through `sent` where one is given.
void ShowReminder(const DaymindRun& run, const std::string& message, std::string_view due = {},
                  SentNotifications* sent = nullptr);

// The reminder screen's start, for another screen drawn as it is: graphics on, blue,
// drawing in yellow in the built-in font at the message's size (2). False, with nothing
// started, where detection found no screen and `where_none` showed it otherwise (true);
// where graphics cannot start, "graphics error" and the end of the program (exit code 1).
bool StartReminderGraphics(const std::function<bool()>& where_none);
// The screen stands until Enter; then the text mode is back, blank.
void WaitForEnterAndClose();

#endif  // DISPLAY_REMINDER_SCREEN_H_
