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

namespace rt {

constexpr size_t kNameMax = 79;
constexpr uint8_t kCtrlZ = 26;
constexpr size_t kLineMax = 255;

// Error numbers the run time raises itself; DOS supplies the others.
constexpr int kFileNotOpen = 103;
constexpr int kInvalidNumericFormat = 106;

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

struct TextFile {
  std::string name;  // at most kNameMax characters; empty: standard input or output
  uint16_t handle = 0;
  FileMode mode = FileMode::kClosed;
  bool is_device = false;     // written text goes on at the end of every write operation
  TextDevice* device = nullptr;
  std::unique_ptr<uint8_t[]> buffer;
  size_t capacity = 0;
  size_t pos = 0;  // next byte to read, or bytes waiting to be written
  size_t end = 0;  // bytes in the buffer when reading
  bool at_physical_end = false;
  // Opened for appending: how to put the file back if writing to it fails.
  bool appending = false;
  int64_t append_start = 0;  // length after the Ctrl-Z cut
  std::string append_cut;    // bytes removed at the Ctrl-Z
};

// Start-up: standard input and output opened on handles 0 and 1, DOS handlers installed.
void InitRunTime();
TextFile& Input();
TextFile& Output();

void BindName(TextFile& f, std::string_view name);
void OpenForReading(TextFile& f);
void Create(TextFile& f);
void OpenForAppending(TextFile& f);
void Close(TextFile& f);
// Binds an open text file to a character device with a 128-byte buffer (the console).
void BindDevice(TextFile& f, TextDevice* device, FileMode mode);

// Reading. Ctrl-Z or the physical end is never consumed: every later read meets it again.
std::string ReadLine(TextFile& f, size_t max_length = kLineMax);
void SkipToNextLine(TextFile& f);
int32_t ReadInteger(TextFile& f);  // callers keep the low 16 bits where a field is 16-bit

// Writing. Each Write* is one write operation: text on a device is shown when it returns.
void WriteString(TextFile& f, std::string_view s, int width = 0);
void WriteChar(TextFile& f, char c, int width = 0);
void WriteInteger(TextFile& f, int32_t value, int width = 0);
void EndLine(TextFile& f);  // CR LF, then as for the end of a write operation

// The parts of a write operation of several items (width 0): Put* buffer an item,
// EndWrite ends the operation, so a device shows the whole of it at once.
void PutString(TextFile& f, std::string_view s);
void PutChar(TextFile& f, char c);
void PutInteger(TextFile& f, int32_t value);
void PutLineEnd(TextFile& f);
void EndWrite(TextFile& f);

inline void PutItem(TextFile& f, std::string_view s) { PutString(f, s); }
inline void PutItem(TextFile& f, const char* s) { PutString(f, s); }
inline void PutItem(TextFile& f, char c) { PutChar(f, c); }
inline void PutItem(TextFile& f, int32_t value) { PutInteger(f, value); }

// One write operation of all the items, then with WriteLine a line end.
template <typename... Items>
void Write(TextFile& f, const Items&... items) {
  (PutItem(f, items), ...);
  EndWrite(f);
}
template <typename... Items>
void WriteLine(TextFile& f, const Items&... items) {
  (PutItem(f, items), ...);
  PutLineEnd(f);
  EndWrite(f);
}

// The recorded failure, or 0; reading it does not clear it.
int IOResult();
// The recorded failure, cleared: the run time goes on as if nothing had failed.
int TakeIOResult();
// Records a failure unless one is already waiting for the check.
void SetIOResult(int error);

// The I/O check: after a failure since the last check, the exit sequence with its report.
// The report's location stands for the calling line.
void IOCheck(std::source_location where = std::source_location::current());

// The exit sequence without a report.
[[noreturn]] void Stop(int exit_code);
// The exit sequence with "Runtime error NNN at SSSS:OOOO.".
[[noreturn]] void RunError(int error, std::source_location where = std::source_location::current());

// The console takes over Ctrl-Break once it is installed; before that (and in programs
// without it) a break seen at a DOS call stops the program with exit code 255.
void SetConsoleOwnsBreak(bool owns);
// Looks at the break and termination flags; stops the program when one is due.
void CheckBreak();

// Location of a call site as shown in the report, "SSSS:OOOO".
std::string ReportLocation(std::source_location where);

}  // namespace rt

#endif  // SHARED_RUNTIME_H_
