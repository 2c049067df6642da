/*
 * Turns a directory into a drive and tells whether one already is. SetUpDrive runs a chain that
 * stops at the first failure: find the source folder, refuse a bad name, make and resolve the
 * directory, copy the driver files, then create data.dat if no spelling of it is there. The source
 * is looked up before anything is made, so a failed lookup leaves the file tree as it was. IsDrive
 * applies the same driver list and reminder-file test without writing.
 */
#include "setup/drive.h"

#include "setup/installed_files.h"

namespace {

// Folds ASCII A-Z only, so the result does not depend on the locale.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

// The programs match names in any case, so any spelling of data.dat is the reminder file
// (whatever it is, a link that leads nowhere included).
bool HasReminderFile(Setup& setup, const std::string& directory) {
  std::vector<std::string> names;
  if (setup.files.ListDirectory(directory, &names) != 0) return false;
  for (const std::string& name : names)
    if (SameIgnoringCase(name, "data.dat")) return true;
  return false;
}

bool IsFile(Setup& setup, const std::string& path) {
  return setup.files.Look(path).type == dos::PathType::kFile;
}

// The folder the driver files are copied from: beside the programs in the build tree,
// else where the package installs them.
Outcome FindDriverFiles(Setup& setup, std::string* folder) {
  // One driver file stands for the whole set: the folder that holds it is chosen, and a missing
  // other one shows up as a failed copy later.
  const std::string first(kDriverFiles[0]);
  *folder = setup.programs;
  if (IsFile(setup, *folder + "/" + first)) return Done();
  *folder = setup.programs + "/" + std::string(kDriverFilesFromPrograms);
  if (IsFile(setup, *folder + "/" + first)) return Done();
  return Failed("no driver files in " + *folder);
}

Outcome CopyDriverFiles(Setup& setup, const std::string& from, const std::string& drive) {
  for (std::string_view name : kDriverFiles) {
    const std::string file(name);
    std::string bytes;
    if (setup.files.ReadFile(from + "/" + file, &bytes) != 0 ||
        setup.files.WriteNewFile(drive + "/" + file, bytes, 0644) != 0)
      return Failed("cannot copy " + file + " into " + drive);
  }
  return Done();
}

Outcome MakeDirectory(Setup& setup, const std::string& directory, std::string* drive) {
  if (setup.files.MakeDirectories(directory) != 0) return Failed("cannot make " + directory);
  // Links can make the resolved path differ from the given one, so it is tested for control
  // characters again before anything is copied into it.
  if (setup.files.Resolve(directory, drive) != 0) return Failed("cannot enter " + directory);
  if (HoldsControlCharacter(*drive))
    return Failed("a directory name with a control character cannot be a drive");
  return Done();
}

}  // namespace

// Bytes are compared as unsigned, so UTF-8 bytes from 128 up do not count as control characters.
bool HoldsControlCharacter(std::string_view name) {
  for (char c : name)
    if (static_cast<unsigned char>(c) < 32 || c == 127) return true;
  return false;
}

std::string AbsoluteName(Setup& setup, const std::string& name) {
  if (!name.empty() && name[0] == '/') return name;
  return setup.files.CurrentDirectory() + "/" + name;
}

bool IsDrive(Setup& setup, const std::string& directory) {
  if (setup.files.Look(directory).type != dos::PathType::kDirectory) return false;
  for (std::string_view name : kDriverFiles)
    if (!IsFile(setup, directory + "/" + std::string(name))) return false;
  return HasReminderFile(setup, directory);
}

Outcome SetUpDrive(Setup& setup, const std::string& directory, bool quiet, std::string* drive) {
  std::string from;
  Outcome outcome = FindDriverFiles(setup, &from);
  // Tested before MakeDirectory, so a name refused here leaves no directory behind; the absolute
  // form brings in the current directory too.
  if (outcome.done() && HoldsControlCharacter(AbsoluteName(setup, directory)))
    outcome = Failed("a directory name with a control character cannot be a drive");
  if (outcome.done()) outcome = MakeDirectory(setup, directory, drive);
  if (outcome.done()) outcome = CopyDriverFiles(setup, from, *drive);
  if (!outcome.done()) return outcome;
  // An existing DATA.DAT is kept, and no data.dat is put beside it.
  if (HasReminderFile(setup, *drive)) {
    if (!quiet) setup.say(*drive + ": driver files refreshed, reminder file kept");
  } else {
    if (setup.files.WriteNewFile(*drive + "/data.dat", "", std::nullopt) != 0)
      return Failed("cannot create " + *drive + "/data.dat");
    if (!quiet) setup.say(*drive + ": driver files copied, empty reminder file data.dat created");
  }
  if (!quiet) setup.say("add reminders with: cd " + *drive + " && " + setup.programs + "/daymedit");
  return Done();
}
