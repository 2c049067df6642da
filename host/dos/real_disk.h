// The host's own disk: drive C is the start directory, and every name resolves inside it,
// component by component, case-insensitively, never through a link. File numbers are host
// descriptors.
#ifndef HOST_DOS_REAL_DISK_H_
#define HOST_DOS_REAL_DISK_H_

#include "host/dos/disk.h"

namespace dos {

Disk& RealDisk();

// Descriptors 0, 1 and 2 open (on /dev/null where they were closed), so no file the
// program opens takes their place; then the start directory is opened as drive C.
void AttachDrive();
// The host directory that plays drive C, open; -1 when it cannot be opened.
int DriveDirectory();
// Tests play drive C in a directory of their own; nullptr goes back to the start directory.
void SetDriveForTesting(const char* host_directory);

}  // namespace dos

#endif  // HOST_DOS_REAL_DISK_H_
