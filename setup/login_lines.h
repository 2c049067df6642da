// The login line in the user's login files: added where the login shell reads it, exactly
// once across every file a login may read, and taken back.
#ifndef SETUP_LOGIN_LINES_H_
#define SETUP_LOGIN_LINES_H_

#include <string>

#include "setup/setup.h"

// Puts the line that runs daymind in the drive into the login shell's file: in place of an
// earlier line of ours there, after what the file holds otherwise; lines of ours in the
// other login files are removed. A file that is a link stays a link.
Outcome AddLoginLine(Setup& setup, const std::string& drive);
// Removes every line of ours from every login file; *removed is set when one was there.
Outcome RemoveLoginLines(Setup& setup, bool* removed);

#endif  // SETUP_LOGIN_LINES_H_
