// Files the user names by a host path, outside drive C (the files `daymedit import`
// reads), and the programs that come with this one, found beside its own executable.
#ifndef HOST_DOS_HOST_FILES_H_
#define HOST_DOS_HOST_FILES_H_

#include <string>
#include <vector>

namespace dos {

// The whole file at a host path, as given; 0 or the host errno.
int ReadHostFile(const std::string& path, std::string* bytes);
// All of standard input; 0 or the host errno.
int ReadStandardInput(std::string* bytes);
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
