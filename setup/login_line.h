// The login line: the line a login file gets that shows the reminders at every interactive
// login on a terminal.
#ifndef SETUP_LOGIN_LINE_H_
#define SETUP_LOGIN_LINE_H_

#include <string>
#include <string_view>

// Every login line of ours, of any version, ends in this.
constexpr std::string_view kLoginMark = "  # daymind reminders";

// The line for the login file `file` (fish's language for a .fish file, else sh's), without
// its line end: it runs `daymind --catch-up` in the drive, and nothing once the drive or
// the program is gone, in a shell that is not interactive, or without a controlling
// terminal (an ssh command, scp, su -c, cron, a script).
std::string LoginLine(std::string_view file, std::string_view drive, std::string_view daymind);

#endif  // SETUP_LOGIN_LINE_H_
