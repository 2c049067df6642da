// A drive: a directory with the driver files and a reminder file.
#ifndef SETUP_DRIVE_H_
#define SETUP_DRIVE_H_

#include <string>
#include <string_view>

#include "setup/setup.h"

// Whether a name holds a byte no drive's name may: a control character (0-31, 127).
bool HoldsControlCharacter(std::string_view name);
// The name as an absolute path, from the current directory when it is relative.
std::string AbsoluteName(Setup& setup, const std::string& name);
// Whether the directory holds the driver files and a reminder file.
bool IsDrive(Setup& setup, const std::string& directory);
// Makes the directory (and those on the way) a drive: copies the driver files into it and
// creates an empty data.dat unless it has a reminder file. *drive: its resolved path.
// `quiet`: nothing said of what was done.
Outcome SetUpDrive(Setup& setup, const std::string& directory, bool quiet, std::string* drive);

#endif  // SETUP_DRIVE_H_
