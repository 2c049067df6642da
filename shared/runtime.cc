// The run time's text files, I/O check and exit sequence.
#include "shared/runtime.h"

#include <cstdio>
#include <cstring>

#include "host/dos/dos.h"

namespace rt {
namespace {

constexpr size_t kDeviceBuffer = 128;
constexpr size_t kDiskBuffer = 64 * 1024;  // disk files are read and written in large blocks
constexpr size_t kAppendLookBack = 128;
constexpr size_t kTokenMax = 32;
constexpr int kFileNotOpenForInput = 104;
constexpr int kFileNotOpenForOutput = 105;

// The first failure since the last TakeIOResult; while it is not 0, text operations return without
// doing anything.
int g_in_out_res = 0;
bool g_console_owns_break = false;
// Set once the exit sequence has begun; from then on CheckBreak does nothing, so the last flush
// cannot start a second exit.
bool g_exiting = false;
TextFile g_input;
TextFile g_output;

// Makes the buffer ready for a fresh open. The size follows is_device, so that flag has to be set
// before the call; a buffer of the right size is used again.
void GiveBuffer(TextFile& f) {
  size_t wanted = f.is_device ? kDeviceBuffer : kDiskBuffer;
  if (f.capacity != wanted) {
    f.buffer.reset(new uint8_t[wanted]);
    f.capacity = wanted;
  }
  f.pos = f.end = 0;
  f.at_physical_end = false;
  f.appending = false;
  f.append_cut.clear();
}

bool Failed() { return g_in_out_res != 0; }

// ---- writing ----

// Puts the file back as it was before it was opened for appending.
void RollBackAppend(TextFile& f) {
  if (!f.appending) return;
  f.appending = false;
  // Cutting at append_start drops whatever new text reached the disk; only then do the old bytes
  // go back in the same place.
  if (dos::SetSize(f.handle, f.append_start) != 0 || f.append_cut.empty()) return;
  if (dos::Seek(f.handle, f.append_start, dos::Whence::kStart, nullptr) == 0)
    dos::Write(f.handle, f.append_cut.data(), f.append_cut.size());
}

void FlushBuffer(TextFile& f) {
  if (f.pos == 0) return;
  int err = f.device ? f.device->Flush(f.buffer.get(), f.pos)
                     : dos::Write(f.handle, f.buffer.get(), f.pos);
  // Emptied even when the write failed: those bytes are dropped, not tried again at the next
  // flush.
  f.pos = 0;
  if (err) {
    RollBackAppend(f);
    SetIOResult(err);
  }
  CheckBreak();
}

bool ReadyForOutput(TextFile& f) {
  if (Failed()) return false;
  if (f.mode == FileMode::kOutput) return true;
  SetIOResult(f.mode == FileMode::kClosed ? kFileNotOpen : kFileNotOpenForOutput);
  return false;
}

// Flushing as soon as the buffer is full keeps pos below capacity, so there is room for at least
// one byte on each round. With 100 of 128 bytes used, a 100-byte item goes in as 28, a flush, then
// 72.
void PutBytes(TextFile& f, const char* data, size_t count) {
  while (count > 0 && !Failed()) {
    size_t room = f.capacity - f.pos;
    size_t n = count < room ? count : room;
    memcpy(f.buffer.get() + f.pos, data, n);
    f.pos += n;
    data += n;
    count -= n;
    if (f.pos == f.capacity) FlushBuffer(f);
  }
}

void PutPadded(TextFile& f, std::string_view text, int width) {
  if (!ReadyForOutput(f)) return;
  // The size is cast to int so that a text longer than the width gives a negative pad and no
  // spaces; unsigned arithmetic would wrap to a huge count. The text itself is never cut.
  for (int pad = width - static_cast<int>(text.size()); pad > 0; --pad) PutBytes(f, " ", 1);
  PutBytes(f, text.data(), text.size());
}


// ---- reading ----

bool ReadyForInput(TextFile& f) {
  if (Failed()) return false;
  if (f.mode == FileMode::kInput) return true;
  SetIOResult(f.mode == FileMode::kClosed ? kFileNotOpen : kFileNotOpenForInput);
  return false;
}

// Refills an empty buffer; false at the physical end (or after a failure).
bool Fill(TextFile& f) {
  if (f.at_physical_end || Failed()) return false;
  size_t got = 0;
  int err = f.device ? f.device->Fill(f.buffer.get(), f.capacity, &got)
                     : dos::Read(f.handle, f.buffer.get(), f.capacity, &got);
  CheckBreak();
  f.pos = 0;
  f.end = got;
  if (err) SetIOResult(err);
  // Remembered so that later calls do not read again after an end or an error.
  if (err || got == 0) f.at_physical_end = true;
  return got > 0;
}

// The next byte, not consumed; the physical end reads as Ctrl-Z.
uint8_t Peek(TextFile& f) {
  if (f.pos == f.end && !Fill(f)) return kCtrlZ;
  return f.buffer[f.pos];
}

bool IsHexDigit(char c, uint32_t* value) {
  if (c >= '0' && c <= '9') *value = uint32_t(c - '0');
  else if (c >= 'a' && c <= 'f') *value = uint32_t(c - 'a' + 10);
  else if (c >= 'A' && c <= 'F') *value = uint32_t(c - 'A' + 10);
  else return false;
  return true;
}

// Converts a whole token: optional sign, then decimal digits up to 2^31 - 1, or "$" and
// hexadecimal digits up to 32 bits.
bool ParseNumber(std::string_view token, int32_t* result) {
  bool negative = false;
  if (!token.empty() && (token[0] == '+' || token[0] == '-')) {
    negative = token[0] == '-';
    token.remove_prefix(1);
  }
  bool hex = !token.empty() && token[0] == '$';
  if (hex) token.remove_prefix(1);
  if (token.empty()) return false;
  uint64_t value = 0;
  // The limit applies before the sign, so decimal -2147483648 is refused although it would fit,
  // while $FFFFFFFF is accepted and becomes -1.
  const uint64_t limit = hex ? 0xFFFFFFFFull : 0x7FFFFFFFull;
  for (char c : token) {
    uint32_t digit;
    if (hex ? !IsHexDigit(c, &digit) : (c < '0' || c > '9')) return false;
    if (!hex) digit = uint32_t(c - '0');
    value = value * (hex ? 16 : 10) + digit;
    // Checked after each digit, which keeps value far below the range of 64 bits however long the
    // token is.
    if (value > limit) return false;
  }
  uint32_t bits = static_cast<uint32_t>(value);
  if (negative) bits = 0u - bits;
  *result = static_cast<int32_t>(bits);
  return true;
}

// ---- opening ----

void OpenWith(TextFile& f, FileMode mode, int (*open)(TextFile&)) {
  if (Failed()) return;
  if (f.mode != FileMode::kClosed) Close(f);
  // Closing the earlier file can fail too; the new one is then not opened.
  if (Failed()) return;
  int err = open(f);
  CheckBreak();
  // On an error the mode stays kClosed, so a later read, write or Close records kFileNotOpen once
  // this failure is taken.
  if (err) {
    SetIOResult(err);
    return;
  }
  f.mode = mode;
}

int OpenReadHandle(TextFile& f) {
  f.is_device = false;
  if (f.name.empty()) f.handle = dos::kStdIn;
  else if (int err = dos::Open(f.name, dos::Access::kRead, &f.handle)) return err;
  GiveBuffer(f);
  return 0;
}

int CreateHandle(TextFile& f) {
  if (f.name.empty()) f.handle = dos::kStdOut;
  else if (int err = dos::Create(f.name, &f.handle)) return err;
  // Decides when text goes out: a device is flushed after each write operation, while output
  // redirected to a disk file waits for a full buffer, a Close or the exit.
  f.is_device = dos::IsDevice(f.handle);
  GiveBuffer(f);
  return 0;
}

// Cuts the file at the first Ctrl-Z among its last 128 bytes, remembering what it cut.
int PositionForAppend(TextFile& f) {
  int64_t size = 0;
  if (int err = dos::Seek(f.handle, 0, dos::Whence::kEnd, &size)) return err;
  size_t look = size < int64_t(kAppendLookBack) ? size_t(size) : kAppendLookBack;
  char tail[kAppendLookBack];
  size_t got = 0;
  if (dos::Seek(f.handle, size - int64_t(look), dos::Whence::kStart, nullptr) != 0 ||
      dos::Read(f.handle, tail, look, &got) != 0)
    got = 0;  // a failing read counts as none
  // The first mark counts, not the last. In a file of 1006 bytes with Ctrl-Z at 1002, the tail
  // starts at 878, the mark is found at 124 and start is 1006 - 128 + 124 = 1002.
  const void* mark = memchr(tail, kCtrlZ, got);
  int64_t start = size;
  if (mark) {
    size_t at = size_t(static_cast<const char*>(mark) - tail);
    start = size - int64_t(got) + int64_t(at);
    f.append_cut.assign(tail + at, got - at);
    if (int err = dos::SetSize(f.handle, start)) return err;
  }
  // Set after the cut has succeeded but before the last seek: if that seek fails, RollBackAppend
  // in AppendHandle can put the cut bytes back.
  f.append_start = start;
  f.appending = true;
  return dos::Seek(f.handle, start, dos::Whence::kStart, nullptr);
}

int AppendHandle(TextFile& f) {
  if (f.name.empty()) return CreateHandle(f);
  if (int err = dos::Open(f.name, dos::Access::kReadWrite, &f.handle)) return err;
  f.is_device = dos::IsDevice(f.handle);
  // Has to come before PositionForAppend, because GiveBuffer clears appending and append_cut.
  GiveBuffer(f);
  if (f.is_device) return 0;
  int err = PositionForAppend(f);
  if (err) {
    RollBackAppend(f);
    dos::Close(f.handle);
  }
  return err;
}

// ---- exit ----

uint16_t Hash16(const char* text) {
  // A 32-bit FNV-1a hash, folded to 16 bits by mixing the upper half into the lower.
  uint32_t h = 2166136261u;
  for (; *text; ++text) h = (h ^ uint8_t(*text)) * 16777619u;
  return uint16_t(h ^ (h >> 16));
}

// A stop while the pending output is written (a break seen by the console) comes back
// here; the handlers and the terminal are put back on every way out.
[[noreturn]] void ExitSequence(int code, const std::string* location) {
  if (!g_exiting) {
    g_exiting = true;
    g_in_out_res = 0;
    // Only standard output is flushed here; a disk file has to be closed before the stop for its
    // buffered text to be written.
    if (g_output.mode == FileMode::kOutput) FlushBuffer(g_output);
  }
  dos::RestoreHandlers();
  if (location) {
    char report[64];
    int n = snprintf(report, sizeof report, "Runtime error %03d at %s.\r\n", code, location->c_str());
    // Written straight to the handle after the flush, so the report follows the program's own
    // text. Codes are padded to three digits, as in 002 for error 2.
    dos::Write(dos::kStdOut, report, size_t(n));
  }
  dos::Exit(code);
}

}  // namespace

void InitRunTime() {
  dos::AttachDrive();
  dos::InstallHandlers();
  // Cleared first, because the opens below do nothing while a failure is pending. If one of them
  // fails, the number waits for the next I/O check.
  g_in_out_res = 0;
  BindName(g_input, "");
  OpenForReading(g_input);
  BindName(g_output, "");
  Create(g_output);
}

TextFile& Input() { return g_input; }
TextFile& Output() { return g_output; }

// Works even while a failure is pending. It marks the file closed without closing its handle, so
// an open file needs Close first.
void BindName(TextFile& f, std::string_view name) {
  f.name.assign(name.substr(0, kNameMax));
  f.mode = FileMode::kClosed;
  f.device = nullptr;
}

void OpenForReading(TextFile& f) { OpenWith(f, FileMode::kInput, OpenReadHandle); }
void Create(TextFile& f) { OpenWith(f, FileMode::kOutput, CreateHandle); }
void OpenForAppending(TextFile& f) { OpenWith(f, FileMode::kOutput, AppendHandle); }

void Close(TextFile& f) {
  if (Failed()) return;
  if (f.mode == FileMode::kClosed) {
    SetIOResult(kFileNotOpen);
    return;
  }
  if (f.mode == FileMode::kOutput) {
    FlushBuffer(f);
    if (Failed()) return;
  }
  // Handles 0 to 4 are the standard DOS handles; they stay open and only the mode changes.
  if (f.handle > 4) {
    // The commit comes before the close because undoing an append still needs the handle. The
    // handle is closed even after a failed commit, and the earlier error is the one recorded.
    int err = f.mode == FileMode::kOutput ? dos::Commit(f.handle) : 0;
    if (err) RollBackAppend(f);
    int close_err = dos::Close(f.handle);
    if (!err) err = close_err;
    if (err) SetIOResult(err);
  }
  f.appending = false;
  f.mode = FileMode::kClosed;
  CheckBreak();
}

// The file keeps the bare pointer, so the device has to outlive its use here. No handle is opened;
// reads and writes go to the device instead.
void BindDevice(TextFile& f, TextDevice* device, FileMode mode) {
  f.device = device;
  f.is_device = true;
  f.mode = mode;
  GiveBuffer(f);
}

std::string ReadLine(TextFile& f, size_t max_length) {
  std::string line;
  if (!ReadyForInput(f)) return line;
  // Goes round again when a line runs across a buffer refill. The ending CR or Ctrl-Z is left for
  // SkipToNextLine, and so is the rest of a line longer than max_length.
  while (line.size() < max_length) {
    if (f.pos == f.end && !Fill(f)) break;
    const uint8_t* start = f.buffer.get() + f.pos;
    size_t avail = f.end - f.pos;
    size_t want = max_length - line.size();
    size_t n = 0;
    size_t limit = avail < want ? avail : want;
    while (n < limit && start[n] != '\r' && start[n] != kCtrlZ) ++n;
    line.append(reinterpret_cast<const char*>(start), n);
    f.pos += n;
    if (n < limit) break;  // stopped at CR or Ctrl-Z
  }
  return line;
}

void SkipToNextLine(TextFile& f) {
  if (!ReadyForInput(f)) return;
  for (;;) {
    uint8_t c = Peek(f);
    if (c == kCtrlZ) return;
    ++f.pos;
    if (c == '\r') {
      // Peek may refill the buffer here, so a CR LF pair split between two blocks still counts as
      // one line end.
      if (Peek(f) == '\n') ++f.pos;
      return;
    }
  }
}

int32_t ReadInteger(TextFile& f) {
  if (!ReadyForInput(f)) return 0;
  uint8_t c = Peek(f);
  // Ctrl-Z lies below the space and needs its own test: at the physical end Peek keeps returning
  // it, and the loop would run on past the buffer's end.
  while (c <= ' ' && c != kCtrlZ) {
    ++f.pos;
    c = Peek(f);
  }
  if (c == kCtrlZ) return 0;
  std::string token;
  while (c > ' ') {
    // Characters beyond kTokenMax are consumed but not kept, which bounds the memory a long word
    // can take.
    if (token.size() < kTokenMax) token += char(c);
    ++f.pos;
    c = Peek(f);
  }
  int32_t value = 0;
  // A read that failed inside the token has already recorded its own error; the result is then 0.
  if (!Failed() && !ParseNumber(token, &value)) {
    SetIOResult(kInvalidNumericFormat);
    return 0;
  }
  return value;
}

void PutString(TextFile& f, std::string_view s) { PutPadded(f, s, 0); }
void PutChar(TextFile& f, char c) { PutPadded(f, std::string_view(&c, 1), 0); }
void PutInteger(TextFile& f, int32_t value) { PutPadded(f, std::to_string(value), 0); }
void PutLineEnd(TextFile& f) { PutPadded(f, "\r\n", 0); }

// The end of a write operation: a device shows the text now.
void EndWrite(TextFile& f) {
  if (!Failed() && f.is_device) FlushBuffer(f);
}

void WriteString(TextFile& f, std::string_view s, int width) {
  PutPadded(f, s, width);
  EndWrite(f);
}

void WriteChar(TextFile& f, char c, int width) { WriteString(f, std::string_view(&c, 1), width); }

void WriteInteger(TextFile& f, int32_t value, int width) { WriteString(f, std::to_string(value), width); }

void EndLine(TextFile& f) { WriteString(f, "\r\n"); }

int IOResult() { return g_in_out_res; }

int TakeIOResult() {
  int result = g_in_out_res;
  g_in_out_res = 0;
  return result;
}

void SetIOResult(int error) {
  // Keeps the first error, so the report names the cause and not a failure that followed from it.
  if (g_in_out_res == 0) g_in_out_res = error;
}

void IOCheck(std::source_location where) {
  // Passing `where` on makes the report show the line that called IOCheck, not this one.
  if (g_in_out_res != 0) RunError(g_in_out_res, where);
}

void Stop(int exit_code) { ExitSequence(exit_code, nullptr); }

void RunError(int error, std::source_location where) {
  std::string location = ReportLocation(where);
  ExitSequence(error, &location);
}

void SetConsoleOwnsBreak(bool owns) { g_console_owns_break = owns; }

void CheckBreak() {
  if (g_exiting) return;
  // A termination request stops the program even while the console owns breaks.
  if (dos::TerminatePending()) Stop(255);
  if (!g_console_owns_break && dos::BreakPending()) Stop(255);
}

std::string ReportLocation(std::source_location where) {
  const char* file = where.file_name();
  // Only the base name is hashed, so the directory of the build does not change the reported
  // location.
  if (const char* slash = strrchr(file, '/')) file = slash + 1;
  char text[16];
  snprintf(text, sizeof text, "%04X:%04X", Hash16(file), unsigned(where.line() & 0xFFFF));
  return text;
}

}  // namespace rt
