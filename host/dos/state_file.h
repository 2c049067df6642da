// State a program keeps about a drive outside it: one file a drive under
// $XDG_STATE_HOME/daymind (default ~/.local/state/daymind), named after the drive's
// resolved path, whose first line is that path. What follows the first line is the
// caller's. The file is read and replaced under an exclusive lock on the directory, and
// replaced whole: a temporary file beside it, fsync, rename over it, fsync the directory.
#ifndef HOST_DOS_STATE_FILE_H_
#define HOST_DOS_STATE_FILE_H_

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace dos {

class StateFile {
 public:
  // The state of the drive the program started in (the current directory).
  StateFile();
  // The state of the drive at drive_path (resolved, absolute), in directory; the file's
  // name ends in suffix.
  StateFile(std::string directory, std::string drive_path, std::string suffix = kStateSuffix);
  // Another file of the drive the program started in, in directory, named with suffix.
  static StateFile OfThisDrive(std::string directory, std::string suffix);
  static constexpr const char* kStateSuffix = ".state";

  // The body (all after the first line), read under the lock; nullopt when there is none
  // to read: no file, one that cannot be read, or one whose first line names another drive.
  std::optional<std::string> Read() const;
  // Under the lock: the body now (as Read gives it) handed to update, whose result replaces
  // the file (nullopt: the file stays as it is). "" when it is on the disk, else what failed
  // ("PATH: REASON"); update is not called when the directory cannot be made or locked.
  using Updater = std::function<std::optional<std::string>(const std::optional<std::string>&)>;
  std::string Update(const Updater& update) const;
  // Under the lock: every file of the directory whose name ends in the suffix (".state"), or
  // in it and ".tmp", and whose first line is the drive's path (whatever the rest), removed; each path that
  // went is added to removed. "" when all went (none at all, no directory included), else
  // what failed. The drive need not exist any more.
  std::string Remove(std::vector<std::string>* removed) const;

  const std::string& Path() const { return path_; }
  // Another file the drive keeps in the same directory, named with `suffix` in place of
  // this one's; empty where this one has no path.
  std::string PathBeside(const std::string& suffix) const;
  const std::string& DrivePath() const { return drive_path_; }

 private:
  std::string directory_;   // empty when neither XDG_STATE_HOME nor HOME names one
  std::string drive_path_;  // empty when the drive's path cannot be told
  std::string suffix_;
  std::string path_;
};

// The state directory the environment names: $XDG_STATE_HOME/daymind when XDG_STATE_HOME
// is an absolute path, else $HOME/.local/state/daymind; empty when neither is set.
std::string StateDirectory();
// The configuration directory likewise: $XDG_CONFIG_HOME/daymind, else $HOME/.config/daymind.
std::string ConfigDirectory();
// Every directory of path made where missing, private to the user; 0 or the errno.
int MakePrivateDirectories(const std::string& path);

}  // namespace dos

#endif  // HOST_DOS_STATE_FILE_H_
