// The first line a shell command writes to its standard output: how a secret kept by
// another program (a password manager, a keyring) is asked for, as git's credential
// helpers do. The command runs as `/bin/sh -c COMMAND`, with this program's standard input
// and error, and its line goes through a pipe: never into a file or onto a command line.
#ifndef HOST_DOS_SHELL_COMMAND_H_
#define HOST_DOS_SHELL_COMMAND_H_

#include <string>

namespace dos {

// The command's first line without its line end (CR LF or LF) into *line; the rest of its
// output is read and dropped. False, with *why ("exit status 3", "killed by signal 9",
// "cannot run /bin/sh: ..."), when it cannot run or does not exit with status 0.
bool FirstLineOfCommand(const std::string& command, std::string* line, std::string* why);

// Overwrites a secret's bytes before the string lets go of them.
void Forget(std::string* secret);

}  // namespace dos

#endif  // HOST_DOS_SHELL_COMMAND_H_
