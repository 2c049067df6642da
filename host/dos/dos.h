// DOS services played by the host: files by handle on drive C, the date and the process
// exit (signals in signals.h, the disk under the files in disk.h and real_disk.h). Every
// file call returns 0 or a DOS error number (dos_errors.h).
//
// DOS handles are not host descriptors: 0 to 4 are the standard handles (input, output,
// error; 3 and 4 are not connected), and every file opened takes the lowest free handle
// from 5 up, whichever descriptor the host gives it.
#ifndef HOST_DOS_DOS_H_
#define HOST_DOS_DOS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "host/dos/file_access.h"

namespace dos {

constexpr uint16_t kStdIn = 0;
constexpr uint16_t kStdOut = 1;
constexpr uint16_t kStdErr = 2;
constexpr uint16_t kFirstFileHandle = 5;

// An exclusive advisory lock asked for at an open: held until the handle is closed, or
// none to be had on this file system (the file is open all the same; the caller decides
// whether to go on).
enum class Locking { kHeld, kUnavailable };

// Names are DOS names resolved inside the start directory (drive C), case-insensitively.
// An open waiting on the host (a FIFO without a writer, a lock another program holds)
// gives up when a break or a termination request comes, with kGeneralFailure; the caller
// looks at the flags.
//
// With `locking`, the open waits for the lock and, once it holds it, checks that the name
// still leads to the file it locked; when it does not (the file was replaced or removed
// meanwhile) it opens the name again. *locking says what it got.
int Open(std::string_view name, Access access, uint16_t* handle, Locking* locking = nullptr);
// New (its directory synced) or cut to zero, normal attribute. With `locking`, the file is
// cut only once the lock is held.
int Create(std::string_view name, uint16_t* handle, Locking* locking = nullptr);
// As Create, but an existing file stays as it is (opened read-write): a missing file made
// without cutting what another writer put in meanwhile.
int OpenOrCreate(std::string_view name, uint16_t* handle, Locking* locking = nullptr);
// Puts count bytes in place of the named file, open on `handle` (which the caller locked
// and closes afterwards), as one step: written to a new file beside it, synced, given the
// old file's mode and (where the system allows) owner, renamed over it, the directory
// synced. Until the rename the old file is whole; a failure takes the new one away.
int ReplaceFile(std::string_view name, uint16_t handle, const void* data, size_t count);
// Removes the named file and syncs its directory. A read-only file is refused (5).
int Remove(std::string_view name);
int Read(uint16_t handle, void* buffer, size_t count, size_t* got);
int Write(uint16_t handle, const void* data, size_t count);  // short write is kDiskFull
int Seek(uint16_t handle, int64_t offset, Whence whence, int64_t* position);
int SetSize(uint16_t handle, int64_t size);
int Commit(uint16_t handle);  // what was written is on the disk
int Close(uint16_t handle);   // the handle is free afterwards, whatever the result
bool IsDevice(uint16_t handle);
// The whole of a file open on `handle`, from its start, into *bytes; 0 or the DOS error.
int ReadWhole(uint16_t handle, std::string* bytes);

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
// The end of a program from a layer below its run time: the exit sequence the run time sets
// as it starts (pending output written, the terminal put back), then Exit; before it, Exit.
void SetExitSequence(void (*sequence)(int code));
[[noreturn]] void Halt(int code);
// The end of a forked child: at once, with nothing of the program's exit sequence, its exit
// hooks or the output it buffered, which are the parent's.
[[noreturn]] void ExitChild(int code);
// Tests that run a program's steps in a child process look at its state here, just
// before it ends; nullptr: none.
void SetExitHookForTesting(void (*hook)(int code));

}  // namespace dos

#endif  // HOST_DOS_DOS_H_
