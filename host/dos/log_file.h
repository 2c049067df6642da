// A log beside a state file for work that goes on across many steps, appended to as each
// step is done, so that a run cut short leaves every step it finished.
#ifndef HOST_DOS_LOG_FILE_H_
#define HOST_DOS_LOG_FILE_H_

#include <optional>
#include <string>
#include <string_view>

namespace dos {

class LogFile {
 public:
  explicit LogFile(std::string path) : path_(std::move(path)) {}
  ~LogFile();
  LogFile(const LogFile&) = delete;
  LogFile& operator=(const LogFile&) = delete;

  // Starts the log anew with its first line (made private to the user); "" or what failed.
  std::string Start(std::string_view first_line);
  // One line (its LF added) written whole in one write, kept when the process dies; ""
  // or what failed.
  std::string Append(std::string_view line);
  // The lines written so far put on the disk; "" or what failed.
  std::string Sync();
  // The log as it stands, its last line left out when the LF that ends it is missing;
  // nullopt when there is none.
  std::optional<std::string> Read() const;
  // The log gone (none is no failure; *existed tells); "" or what failed.
  std::string Remove(bool* existed = nullptr);

 private:
  std::string path_;
  int fd_ = -1;
};

}  // namespace dos

#endif  // HOST_DOS_LOG_FILE_H_
