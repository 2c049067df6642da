// The run time: text files read and written line by line through DOS, the I/O check that
// follows every operation, and the one exit path with its exit code and error report.
//
// A failure is recorded where it happens and kept until the I/O check; until then every
// further text operation does nothing. The check ends the program with
// "Runtime error NNN at SSSS:OOOO." and NNN as exit code.
#ifndef SHARED_RUNTIME_H_
#define SHARED_RUNTIME_H_

#include <cstddef>
#include <cstdint>
#include <memory>
#include <source_location>
#include <string>
#include <string_view>

#include "shared/number_reader.h"
#include "shared/run_errors.h"

namespace rt {

constexpr size_t kNameMax = 79;
constexpr size_t kLineMax = 255;

// A character device that takes over a text file (the console): it fills the read buffer
// one line at a time and shows written text at once.
class TextDevice {
 public:
  virtual ~TextDevice() = default;
  // Puts at least one byte into buffer (at most capacity); returns 0 or an error number.
  virtual int Fill(uint8_t* buffer, size_t capacity, size_t* got) = 0;
  // Shows count bytes; returns 0 or an error number.
  virtual int Flush(const uint8_t* data, size_t count) = 0;
};

enum class FileMode { kClosed, kInput, kOutput };

class TextFile;
struct TextFileState;  // what a text file holds, the run time's own (runtime_internal.h)
namespace internal {
TextFileState& StateOf(TextFile& f);
const TextFileState& StateOf(const TextFile& f);
}  // namespace internal

// A text file: its name, handle, buffer and the state of an append belong to the run time.
class TextFile {
 public:
  TextFile();
  ~TextFile();
  TextFile(const TextFile&) = delete;
  TextFile& operator=(const TextFile&) = delete;

  // The name bound, at most kNameMax characters; empty: standard input or output.
  const std::string& name() const;
  FileMode mode() const;

 private:
  friend TextFileState& internal::StateOf(TextFile& f);
  friend const TextFileState& internal::StateOf(const TextFile& f);
  std::unique_ptr<TextFileState> state_;
};

// Start-up: standard input and output opened on handles 0 and 1, DOS handlers installed.
void InitRunTime();
TextFile& Input();
TextFile& Output();

void BindName(TextFile& f, std::string_view name);
void OpenForReading(TextFile& f);
// Create, OpenForAppending and OpenForChange hold an exclusive lock on a disk file until it
// is closed, so that programs changing it at the same moment wait for each other; Create
// cuts the file only once it holds the lock. Where the file system has no locks the file
// is opened all the same, and LockHeld tells.
void Create(TextFile& f);
void OpenForAppending(TextFile& f);
// Opens an existing file for reading, to be replaced whole by ReplaceFile: locked, and
// opened for writing too, so that a read-only file is refused (access denied).
void OpenForChange(TextFile& f);
bool LockHeld(const TextFile& f);
void Close(TextFile& f);
// Puts `bytes` in place of a file opened by OpenForChange, then closes it: written beside
// it, synced, renamed over it, the directory synced, its mode and (where the system allows)
// its owner kept. After a failure the old file is whole.
void ReplaceFile(TextFile& f, std::string_view bytes);
// Opened for appending: whether the new text starts a line as the reader reads them (the
// file is empty, or the byte before is a CR, or an LF right after a CR). False when the
// last line has no line end, so that text appended now would be glued to it.
bool AppendsAtLineStart(const TextFile& f);
// An append cuts the file at the first Ctrl-Z among its last kAppendLookBack bytes, and
// looks at the two bytes before where it writes too.
constexpr size_t kAppendLookBack = 128;
constexpr size_t kAppendTailBytes = kAppendLookBack + 2;
// Where an append writes, told from the file's last `count` bytes (at most kAppendTailBytes;
// whole: they are all of it): `at` among them, the first Ctrl-Z of the last kAppendLookBack,
// else count (the end); and whether the new text starts a line there as the reader reads
// lines (the file is empty, or the byte before is a CR, or an LF right after a CR).
struct AppendPlace {
  size_t at;
  bool at_line_start;
};
AppendPlace PlaceOfAppend(const char* last, size_t count, bool whole);
// Binds an open text file to a character device with a 128-byte buffer (the console).
void BindDevice(TextFile& f, TextDevice* device, FileMode mode);
// Sets every byte of the buffer to 0: a device that recalls the last line finds none.
void ClearBuffer(TextFile& f);

// Reading. Ctrl-Z or the physical end is never consumed: every later read meets it again.
std::string ReadLine(TextFile& f, size_t max_length = kLineMax);
// The same into storage the caller keeps from line to line.
void ReadLine(TextFile& f, std::string* line, size_t max_length = kLineMax);
void SkipToNextLine(TextFile& f);
// The whole of a file opened by OpenForChange, from its start, read straight from the disk
// past the buffer (which stays as it is); 0, the DOS error or kFileNotOpen, not recorded.
int ReadWholeFile(TextFile& f, std::string* bytes);
int32_t ReadInteger(TextFile& f);  // callers keep the low 16 bits where a field is 16-bit
// Writing: each Write or WriteLine is one write operation of all its items, and text on a
// device is shown when it returns. An item is a string, a character or an integer (decimal,
// "-" before a negative value).

// The parts of a write operation: Put* buffer an item, EndWrite ends the operation.
void PutText(TextFile& f, std::string_view text);
void PutInteger(TextFile& f, int32_t value);
void EndWrite(TextFile& f);

inline void PutItem(TextFile& f, std::string_view s) { PutText(f, s); }
inline void PutItem(TextFile& f, const char* s) { PutText(f, s); }
inline void PutItem(TextFile& f, const std::string& s) { PutText(f, s); }
inline void PutItem(TextFile& f, char c) { PutText(f, std::string_view(&c, 1)); }
inline void PutItem(TextFile& f, int32_t value) { PutInteger(f, value); }

template <typename... Items>
void Write(TextFile& f, const Items&... items) {
  (PutItem(f, items), ...);
  EndWrite(f);
}
// As Write, then CR LF.
template <typename... Items>
void WriteLine(TextFile& f, const Items&... items) {
  (PutItem(f, items), ...);
  PutText(f, "\r\n");
  EndWrite(f);
}

// The recorded failure, or 0; reading it does not clear it.
int IOResult();
// The recorded failure, cleared: the run time goes on as if nothing had failed.
int TakeIOResult();

// The I/O check: after a failure since the last check, the exit sequence with its report.
// The report's location stands for the calling line.
void IOCheck(std::source_location where = std::source_location::current());
// A file whose failures come back to its caller, for a program that outlives a bad file: the
// I/O check passes over a failure of this file, which stays recorded (every text operation
// does nothing meanwhile) until the caller takes it with TakeIOResult. Every other file's
// failure still ends the program at the check.
void KeepFailures(TextFile& f);

// The report goes to standard error, as a line ended by LF: for programs whose standard
// output is text for other programs.
void ReportOnErrorOutput();

// The exit sequence without a report.
[[noreturn]] void Stop(int exit_code);
// The end of a termination request (SIGTERM, SIGHUP, the window closed): the exit sequence
// with exit code 255, or the code a program that stays sets for it (0: an orderly end).
void SetTerminationExitCode(int exit_code);
[[noreturn]] void StopForTermination();
// The exit sequence with "Runtime error NNN at SSSS:OOOO.".
[[noreturn]] void RunError(int error, std::source_location where = std::source_location::current());

// Location of a call site as shown in the report, "SSSS:OOOO".
std::string ReportLocation(std::source_location where);

}  // namespace rt

#endif  // SHARED_RUNTIME_H_
