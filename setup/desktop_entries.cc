/*
 * Builds the desktop entries as text and writes or removes them through setup.files. Ownership
 * rests on a file's first line: WriteEntry puts the mark there, and a file already present is
 * replaced or removed only when that line equals the mark. Adding checks every path before the
 * first write. Adding and removing take their paths from the same list, so what one writes the
 * other finds.
 */
#include "setup/desktop_entries.h"

#include <utility>

#include "setup/desktop_values.h"
#include "setup/drive.h"

namespace {

using Keys = std::vector<std::pair<std::string_view, std::string>>;

// The keys come out in the order given. Values are copied as they are, so a path has to pass
// through EntryValue or ExecArgument before it gets here.
std::string EntryText(const Keys& keys) {
  std::string text = "[Desktop Entry]\n";
  for (const auto& [key, value] : keys) text.append(key).append("=").append(value) += '\n';
  return text;
}

// A file that cannot be read counts as not ours. The whole first line must match; in a text
// without a line end, find gives npos and the whole text is compared.
bool IsOurEntry(Setup& setup, const std::string& path) {
  std::string text;
  if (setup.files.ReadFile(path, &text) != 0) return false;
  return std::string_view(text).substr(0, text.find('\n')) == kEntryMark;
}

// A link that leads to nothing has type kMissing too, but something does stand at that path, so it
// is not taken as absent.
bool OursOrAbsent(Setup& setup, const std::string& path) {
  const dos::PathFacts facts = setup.files.Look(path);
  return (facts.type == dos::PathType::kMissing && !facts.link) || IsOurEntry(setup, path);
}

Outcome WriteEntry(Setup& setup, const DesktopEntry& entry) {
  // For "/h/.config/autostart/daymind.desktop" this is "/h/.config/autostart", made first because
  // a new home may not have it.
  const std::string folder = entry.path.substr(0, entry.path.rfind('/'));
  if (setup.files.MakeDirectories(folder) != 0) return Failed("cannot make " + folder);
  const std::string text = std::string(kEntryMark) + "\n" + entry.text;
  if (setup.files.ReplaceFile(entry.path, text, 0644) != 0) return Failed("cannot write " + entry.path);
  // Said only after the file is in place, so a failed write is never announced.
  if (!entry.said.empty()) setup.say(entry.said);
  return Done();
}

// daymind at every desktop login, with what was missed since the last start, staying for
// each new day while the session lasts.
DesktopEntry AutostartEntry(const Setup& setup, const std::string& drive) {
  const std::string daymind = setup.programs + "/daymind";
  return {setup.places.autostart,
          EntryText({{"Type", "Application"},
                     {"Name", "daymind"},
                     {"Comment", "Shows the reminders due today and those missed since the last "
                                 "start, and each new day's while the session lasts"},
                     {"Icon", "daymind"},
                     {"TryExec", EntryValue(daymind)},
                     {"Exec", ExecArgument(daymind) + " --watch --notify=fallback"},
                     {"Path", EntryValue(drive)},
                     {"Terminal", "false"}}),
          setup.places.autostart + ": daymind starts in " + drive + " at every desktop login"};
}

// Says nothing of its own: the line of the daymedit entry speaks for both menu entries.
DesktopEntry DaymindMenuEntry(const Setup& setup, const std::string& drive) {
  const std::string daymind = setup.programs + "/daymind";
  return {setup.places.applications + "/daymind.desktop",
          EntryText({{"Type", "Application"},
                     {"Name", "daymind"},
                     {"GenericName", "Reminders"},
                     {"Comment", "Shows the reminders due today"},
                     {"Icon", "daymind"},
                     {"TryExec", EntryValue(daymind)},
                     {"Exec", ExecArgument(daymind) + " --notify=fallback"},
                     {"Path", EntryValue(drive)},
                     {"Terminal", "false"},
                     {"Categories", "Utility;"},
                     {"Keywords", "reminder;birthday;anniversary;today;"}}),
          ""};
}

// Its line names both programs, which holds only because this entry is written after daymind's. It
// asks for a terminal, unlike the other two.
DesktopEntry DaymeditMenuEntry(const Setup& setup, const std::string& drive) {
  const std::string daymedit = setup.programs + "/daymedit";
  return {setup.places.applications + "/daymedit.desktop",
          EntryText({{"Type", "Application"},
                     {"Name", "daymedit"},
                     {"GenericName", "Reminder editor"},
                     {"Comment", "Adds reminders to the reminder file"},
                     {"Icon", "daymind"},
                     {"TryExec", EntryValue(daymedit)},
                     {"Exec", ExecArgument(daymedit)},
                     {"Path", EntryValue(drive)},
                     {"Terminal", "true"},
                     {"Categories", "Utility;"},
                     {"Keywords", "reminder;birthday;anniversary;edit;"}}),
          setup.places.applications + ": the menu's daymind and daymedit now run in " + drive};
}

}  // namespace

// The daymedit entry stays last, since its line reports the daymind menu entry as well.
std::vector<DesktopEntry> DesktopEntries(const Setup& setup, const std::string& drive) {
  return {AutostartEntry(setup, drive), DaymindMenuEntry(setup, drive),
          DaymeditMenuEntry(setup, drive)};
}

Outcome AddDesktopEntries(Setup& setup, const std::string& drive) {
  if (setup.places.home.empty()) return Failed("HOME is not set: cannot find the desktop entry folders");
  // Joined only to test both names in one call; each of them ends up in the entries.
  if (HoldsControlCharacter(drive + setup.programs))
    return Failed("a directory name with a control character cannot go in a desktop entry");
  const std::vector<DesktopEntry> entries = DesktopEntries(setup, drive);
  // A pass of its own before any write: checked one by one while writing, a foreign third file
  // would be found after two were already replaced.
  for (const DesktopEntry& entry : entries)
    if (!OursOrAbsent(setup, entry.path))
      return Failed(entry.path + " is not one of daymind-setup's: left as it is, nothing written");
  // The first failed write ends the loop, and the entries written before it stay.
  for (const DesktopEntry& entry : entries) {
    Outcome outcome = WriteEntry(setup, entry);
    if (!outcome.done()) return outcome;
  }
  return Done();
}

Outcome RemoveDesktopEntries(Setup& setup, bool* removed) {
  // Only the paths matter here, and they do not depend on the drive, so an empty one will do.
  for (const DesktopEntry& entry : DesktopEntries(setup, "")) {
    if (setup.files.Look(entry.path).type == dos::PathType::kMissing || !IsOurEntry(setup, entry.path))
      continue;
    // *removed is only ever set to true, so the caller has to start it at false.
    if (setup.files.RemoveFile(entry.path) != 0) return Failed("cannot remove " + entry.path);
    setup.say(entry.path + ": removed");
    *removed = true;
  }
  return Done();
}
