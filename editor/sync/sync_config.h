// What `daymedit sync --setup` sets for a drive: the calendar, the address books read from,
// how to log in (a user name, and a command that gives the password: never the password
// itself), a certificate authority of one's own, and how dates go each way.
#ifndef EDITOR_SYNC_SYNC_CONFIG_H_
#define EDITOR_SYNC_SYNC_CONFIG_H_

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/calendar.h"

namespace editor {

struct SyncConfig {
  std::string calendar;                    // the collection's address
  std::vector<std::string> address_books;  // addresses, read only
  std::string user;                        // empty: none, or the one ~/.netrc names
  std::string password_command;            // empty: ~/.netrc, else no password
  std::string ca_file;                     // an absolute path, or empty
  bool yearly = false;                     // one-off all-day events taken as yearly
  LeapDay leap_day = LeapDay::kNowhere;    // how 29 February is written to the server
};

// The configuration as its file holds it: a first line naming the format, then one
// setting a line ("calendar URL", "user NAME", ...).
std::string ConfigText(const SyncConfig& config);
// nullopt when the text is damaged (another format, a setting it does not know, no
// calendar).
std::optional<SyncConfig> ReadConfigText(std::string_view text);

}  // namespace editor

#endif  // EDITOR_SYNC_SYNC_CONFIG_H_
