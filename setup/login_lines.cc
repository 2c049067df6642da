#include "setup/login_lines.h"

#include <optional>

#include "setup/login_file_text.h"
#include "setup/login_files.h"
#include "setup/login_line.h"

namespace {

std::string FolderOf(const std::string& path) { return path.substr(0, path.rfind('/')); }

// The file a name leads to through links (as dotfile managers make), so that they stay
// links; the name itself when that cannot be told.
std::string Resolved(Setup& setup, const std::string& file) {
  std::string resolved;
  return setup.files.Resolve(file, &resolved) == 0 ? resolved : file;
}

// The text of a login file; "" when there is no such file.
std::string TextOf(Setup& setup, const std::string& file) {
  std::string text;
  if (setup.files.Look(file).type != dos::PathType::kFile || setup.files.ReadFile(file, &text) != 0)
    return "";
  return text;
}

// Rewrites the file the name leads to with the lines of ours removed, or the first of them
// replaced by `line`.
Outcome EditLines(Setup& setup, const std::string& file, std::optional<std::string> line) {
  const std::string target = Resolved(setup, file);
  std::string text;
  if (setup.files.ReadFile(target, &text) != 0) return Failed("cannot write " + file);
  const std::string edited = line ? WithLoginLineReplaced(text, *line) : WithoutLoginLines(text);
  if (setup.files.ReplaceFile(target, edited, std::nullopt) != 0) return Failed("cannot write " + file);
  return Done();
}

// Removes the lines of ours; the fish file, which holds nothing else, goes with its line.
Outcome DropLines(Setup& setup, const std::string& file) {
  Outcome outcome = EditLines(setup, file, std::nullopt);
  if (!outcome.done() || file != setup.places.fish_file) return outcome;
  const dos::PathFacts facts = setup.files.Look(file);
  if (facts.type == dos::PathType::kFile && !facts.link && facts.size == 0 &&
      setup.files.RemoveFile(file) != 0)
    return Failed("cannot remove " + file);
  return Done();
}

// The lines of ours in the login files other than `keeper` (a resolved path) removed.
Outcome RemoveElsewhere(Setup& setup, const std::string& keeper, const std::string& login_file) {
  for (const std::string& file : LoginFiles(setup.places)) {
    if (Resolved(setup, file) == keeper || CountLoginLines(TextOf(setup, file)) == 0) continue;
    Outcome outcome = DropLines(setup, file);
    if (!outcome.done()) return outcome;
    setup.say(file + ": the earlier daymind line removed (the line is now in " + login_file + ")");
  }
  return Done();
}

Outcome PutLine(Setup& setup, const std::string& file, const std::string& line) {
  setup.files.MakeDirectories(FolderOf(Resolved(setup, file)));  // else the append says why
  if (setup.files.AppendToFile(file, LineToAppend(TextOf(setup, file), line)) != 0)
    return Failed("cannot write " + file);
  return Done();
}

}  // namespace

Outcome AddLoginLine(Setup& setup, const std::string& drive) {
  if (setup.places.home.empty()) return Failed("HOME is not set: cannot find the login files");
  if (setup.programs.find('\n') != std::string::npos)
    return Failed("a directory name with a line break cannot go in a login line");
  const std::string shell = LoginShellName(setup.login_shell);
  const std::string login_file = LoginFileOf(setup, shell);
  Outcome outcome = RemoveElsewhere(setup, Resolved(setup, login_file), login_file);
  if (!outcome.done()) return outcome;
  const std::string line = LoginLine(login_file, drive, setup.programs + "/daymind");
  const std::string text = TextOf(setup, login_file);
  const size_t count = CountLoginLines(text);
  const std::string where = drive + " at every interactive login (" + shell + ")";
  if (count == 1 && HoldsLine(text, line)) {
    setup.say(login_file + " already runs daymind in " + where);
    return Done();
  }
  // One login line: an earlier one (another drive, an older form) gives way, in its place.
  outcome = count > 0 ? EditLines(setup, login_file, line) : PutLine(setup, login_file, line);
  if (outcome.done())
    setup.say(login_file + ": daymind now runs in " + where + (count > 0 ? ", instead of before" : ""));
  return outcome;
}

Outcome RemoveLoginLines(Setup& setup, bool* removed) {
  if (setup.places.home.empty()) return Failed("HOME is not set: cannot find the login files");
  for (const std::string& file : LoginFiles(setup.places)) {
    if (CountLoginLines(TextOf(setup, file)) == 0) continue;
    Outcome outcome = DropLines(setup, file);
    if (!outcome.done()) return outcome;
    setup.say(file + ": the daymind login line removed");
    *removed = true;
  }
  return Done();
}
