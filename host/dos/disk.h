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

namespace dos {

enum class Access { kRead, kReadWrite };
enum class Whence { kStart, kCurrent, kEnd };

class Disk {
 public:
  virtual ~Disk() = default;
  // Names are DOS names (see dos_names.h). A name that cannot be reached on the drive,
  // or is a link, answers ENOTDIR; a directory EISDIR; the read-only attribute EACCES.
  virtual int Open(std::string_view name, Access access, int* file) = 0;
  virtual int Create(std::string_view name, int* file) = 0;  // new, or cut to zero
  // One host call each; Read and Write may take fewer bytes than asked.
  virtual int Read(int file, void* buffer, size_t count, size_t* got) = 0;
  virtual int Write(int file, const void* data, size_t count, size_t* written) = 0;
  virtual int Seek(int file, int64_t offset, Whence whence, int64_t* position) = 0;
  virtual int Truncate(int file, int64_t size) = 0;
  virtual int Sync(int file) = 0;  // what was written is on the disk
  virtual int Close(int file) = 0;
  virtual bool IsDevice(int file) = 0;
};

// The disk the DOS services use: the real one unless a test put another in place.
Disk& CurrentDisk();
// nullptr puts the real disk back.
void SetDiskForTesting(Disk* disk);

}  // namespace dos

#endif  // HOST_DOS_DISK_H_
