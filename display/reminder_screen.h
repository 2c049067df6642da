// The reminder screen: one message in large yellow letters on blue until Enter.
#ifndef DISPLAY_REMINDER_SCREEN_H_
#define DISPLAY_REMINDER_SCREEN_H_

#include <string>

// Returns with the text mode back, blank. When graphics cannot start it writes
// "graphics error" and ends the program with exit code 1.
void ShowReminder(const std::string& message);

#endif  // DISPLAY_REMINDER_SCREEN_H_
