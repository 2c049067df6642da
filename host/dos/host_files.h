// Files the user names by a host path, outside drive C (the files `daymedit import`
// reads), and the programs that come with this one, found beside its own executable.
#ifndef HOST_DOS_HOST_FILES_H_
#define HOST_DOS_HOST_FILES_H_

#include <string>
#include <string_view>
#include <vector>

namespace dos {

// The whole file at a host path, as given; 0 or the host errno.
int ReadHostFile(const std::string& path, std::string* bytes);
// All of standard input; 0 or the host errno.
int ReadStandardInput(std::string* bytes);
// A host file or standard input read piece by piece, so that a large one is never held
// whole.
class HostInput {
 public:
  HostInput() = default;
  ~HostInput();
  HostInput(const HostInput&) = delete;
  HostInput& operator=(const HostInput&) = delete;
  // 0 or the host errno.
  int Open(const std::string& path);
  void OpenStandardInput();
  // Up to `size` more bytes into *bytes (replacing what it held); empty at the end. 0 or
  // the host errno.
  int Read(size_t size, std::string* bytes);

 private:
  int fd_ = -1;
  bool owned_ = false;
};

// A program beside this one (as for RunProgramBeside) run as a filter: what is given goes
// to its standard input, what it writes on its standard output comes back, its standard
// error is this program's. Both are taken in turn, so neither side waits on the other.
class FilterProgram {
 public:
  FilterProgram() = default;
  ~FilterProgram();
  FilterProgram(const FilterProgram&) = delete;
  FilterProgram& operator=(const FilterProgram&) = delete;
  // 0 or the host errno (ENOENT: no such program).
  int Start(const std::string& relative, const std::vector<std::string>& arguments);
  // Writes all of `input` to the program, meanwhile appending what it writes to *output.
  // 0, or the host errno (EPIPE: it stopped reading).
  int Give(std::string_view input, std::string* output);
  // Ends its input and appends what it writes to *output until it closes it: 0 or errno.
  int TakeRest(std::string* output);
  // Waits for the program to end: its exit code, or 128 + the signal that ended it.
  int Wait();

 private:
  int ReadSome(std::string* output);

  int pid_ = -1;
  int to_ = -1;    // its standard input
  int from_ = -1;  // its standard output
};

// The text of a host errno, for a message.
std::string HostErrorText(int err);

// Replaces this process by the program at `relative`, a path from the directory of this
// program's own executable (never looked up through PATH or the environment), with the
// arguments (arguments[0] is its name). Returns only on failure, with the host errno.
int RunProgramBeside(const std::string& relative, const std::vector<std::string>& arguments);

// The directory of this program's own executable, links resolved; empty when it cannot
// be told.
std::string ProgramDirectory();
// Enters directory and replaces this process by the program at path (never looked up
// through PATH), with the arguments (arguments[0] is its name). Returns only on failure,
// with the host errno.
int RunProgramIn(const std::string& directory, const std::string& path,
                 const std::vector<std::string>& arguments);
// The login shell of the user this process runs as, from the user database; empty when
// there is none.
std::string LoginShellOfUser();

}  // namespace dos

#endif  // HOST_DOS_HOST_FILES_H_
