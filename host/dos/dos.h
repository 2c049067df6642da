// DOS services played by the host: files by handle on drive C, the date and the process
// exit (signals in signals.h). Every file call returns 0 or a DOS error number
// (dos_errors.h).
//
// DOS handles are not host descriptors: 0 to 4 are the standard handles (input, output,
// error; 3 and 4 are not connected), and every file opened takes the lowest free handle
// from 5 up, whichever descriptor the host gives it.
#ifndef HOST_DOS_DOS_H_
#define HOST_DOS_DOS_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/dos/disk.h"
#include "host/dos/dos_errors.h"
#include "host/dos/held_signals.h"
#include "host/dos/real_disk.h"
#include "host/dos/signals.h"

namespace dos {

constexpr uint16_t kStdIn = 0;
constexpr uint16_t kStdOut = 1;
constexpr uint16_t kStdErr = 2;
constexpr uint16_t kFirstFileHandle = 5;

// Names are DOS names resolved inside the start directory (drive C), case-insensitively.
// An open waiting on the host (a FIFO without a writer) gives up when a break or a
// termination request comes, with kGeneralFailure; the caller looks at the flags.
int Open(std::string_view name, Access access, uint16_t* handle);
int Create(std::string_view name, uint16_t* handle);  // new or cut to zero, normal attribute
int Read(uint16_t handle, void* buffer, size_t count, size_t* got);
int Write(uint16_t handle, const void* data, size_t count);  // short write is kDiskFull
int Seek(uint16_t handle, int64_t offset, Whence whence, int64_t* position);
int SetSize(uint16_t handle, int64_t size);
int Commit(uint16_t handle);  // what was written is on the disk
int Close(uint16_t handle);   // the handle is free afterwards, whatever the result
bool IsDevice(uint16_t handle);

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
// Tests that run a program's steps in a child process look at its state here, just
// before it ends; nullptr: none.
void SetExitHookForTesting(void (*hook)(int code));

}  // namespace dos

#endif  // HOST_DOS_DOS_H_
