// DOS services played by the host: files by handle inside the start directory, the date
// and the process exit (signals in signals.h). Every call returns 0 or a DOS error
// number (2 file not found, 3 path not found, 5 access denied, 101 disk full, ...).
#ifndef HOST_DOS_DOS_H_
#define HOST_DOS_DOS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/dos/signals.h"

namespace dos {

constexpr uint16_t kStdIn = 0;
constexpr uint16_t kStdOut = 1;

enum class Access { kRead, kReadWrite };
enum class Whence { kStart, kCurrent, kEnd };

// Names are DOS names resolved inside the start directory (drive C), case-insensitively.
int Open(std::string_view name, Access access, uint16_t* handle);
int Create(std::string_view name, uint16_t* handle);  // new or cut to zero, normal attribute
int Read(uint16_t handle, void* buffer, size_t count, size_t* got);
int Write(uint16_t handle, const void* data, size_t count);  // short write is 101
int Seek(uint16_t handle, int64_t offset, Whence whence, int64_t* position);
int SetSize(uint16_t handle, int64_t size);
int Commit(uint16_t handle);  // what was written is on the disk
int Close(uint16_t handle);
bool IsDevice(uint16_t handle);

// Opens the start directory now, before other files take the low descriptors.
void AttachDrive();
// Tests play drive C in a directory of their own; nullptr goes back to the start directory.
void SetDriveForTesting(const char* host_directory);

// Maps a host errno to a DOS error number.
int ErrorFromErrno(int err);

// Today's local date.
struct Date {
  uint16_t year, month, day, day_of_week;  // day_of_week 0 = Sunday
};
Date GetDate();
// Tests put a fixed clock in place; nullptr restores the host clock.
void SetClockForTesting(Date (*clock)());

// Pending bytes of the process are the caller's business; this ends it at once.
[[noreturn]] void Exit(int code);

}  // namespace dos

#endif  // HOST_DOS_DOS_H_
