// The disk under the DOS file services: files by name and by the disk's own file number,
// each call answering 0 or a host errno. The real disk plays drive C in the start
// directory; tests put an in-memory disk in its place to make any call fail.
//
// File numbers 0, 1 and 2 are the process's standard input, output and error.
#ifndef HOST_DOS_DISK_H_
#define HOST_DOS_DISK_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/dos/file_access.h"

namespace dos {

// Who may do what with a file: its permission bits, owner and group.
struct Ownership {
  uint32_t mode = 0;  // the permission bits (07777)
  uint32_t owner = 0;
  uint32_t group = 0;
};

class Disk {
 public:
  virtual ~Disk() = default;
  // Names are DOS names (see dos_names.h). A name that cannot be reached on the drive,
  // or is a link, answers ENOTDIR; a directory EISDIR; the read-only attribute EACCES.
  virtual int Open(std::string_view name, Access access, int* file) = 0;
  // A new file, or the existing one opened for writing as it is (not cut).
  // *created: whether the file is new.
  virtual int Create(std::string_view name, int* file, bool* created) = 0;
  // One host call each; Read and Write may take fewer bytes than asked.
  virtual int Read(int file, void* buffer, size_t count, size_t* got) = 0;
  virtual int Write(int file, const void* data, size_t count, size_t* written) = 0;
  virtual int Seek(int file, int64_t offset, Whence whence, int64_t* position) = 0;
  virtual int Truncate(int file, int64_t size) = 0;  // a device or FIFO has nothing to cut
  virtual int Sync(int file) = 0;  // what was written is on the disk
  virtual int Close(int file) = 0;
  virtual bool IsDevice(int file) = 0;

  // Waits for the exclusive advisory lock on an open file, held until the file is closed.
  // ENOLCK or EOPNOTSUPP: the file system has no locks.
  virtual int Lock(int file) = 0;
  // Whether `name` leads to the open file (the same device and inode) at this moment.
  virtual int SameFile(std::string_view name, int file, bool* same) = 0;
  virtual int GetOwnership(int file, Ownership* ownership) = 0;
  // The mode, and the owner and group where the system allows it (as another user may not
  // give a file away, a refusal of those is no failure).
  virtual int SetOwnership(int file, const Ownership& ownership) = 0;
  // A new empty file beside `name`, in the same directory, to take its place later.
  virtual int CreateBeside(std::string_view name, int* file) = 0;
  // Renames a file made by CreateBeside over `name`; the file stays open.
  virtual int RenameOver(int beside, std::string_view name) = 0;
  // Removes a file made by CreateBeside that is not to take a place, and closes it.
  virtual int Discard(int beside) = 0;
  // Removes the named file (a file, never a directory or a link).
  virtual int Remove(std::string_view name) = 0;
  // The entries of the directory that holds `name` (a new, renamed or removed name) are
  // on the disk.
  virtual int SyncDirectory(std::string_view name) = 0;
};

// The disk the DOS services use: the real one unless a test put another in place.
Disk& CurrentDisk();
// nullptr puts the real disk back.
void SetDiskForTesting(Disk* disk);

}  // namespace dos

#endif  // HOST_DOS_DISK_H_
