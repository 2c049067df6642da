// The desktop entries of --desktop: the autostart entry that starts daymind in the drive at
// every desktop login, and the menu's entries for daymind and daymedit, which take the
// place of the package's. Each begins with kEntryMark, by which it is known as ours.
#ifndef SETUP_DESKTOP_ENTRIES_H_
#define SETUP_DESKTOP_ENTRIES_H_

#include <string>
#include <string_view>
#include <vector>

#include "setup/setup.h"

constexpr std::string_view kEntryMark =
    "# Written by daymind-setup; 'daymind-setup --remove' removes it.";

struct DesktopEntry {
  std::string path;
  std::string text;  // what follows the mark's line
  std::string said;  // the line said once it is written; empty: none
};

// The entries for the drive, in the order they are written.
std::vector<DesktopEntry> DesktopEntries(const Setup& setup, const std::string& drive);
// Writes every entry, or none when a file of the same name is not ours.
Outcome AddDesktopEntries(Setup& setup, const std::string& drive);
// Removes the entries of ours; *removed is set when one was there.
Outcome RemoveDesktopEntries(Setup& setup, bool* removed);

#endif  // SETUP_DESKTOP_ENTRIES_H_
