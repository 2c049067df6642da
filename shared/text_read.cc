// Reading text files and text in memory: lines, line skips and integers, by one set of
// rules over the bytes ahead. Ctrl-Z or the physical end is never consumed, so every later
// read meets it again.
#include "shared/text_read.h"

#include "host/dos/dos.h"
#include "host/dos/signals.h"
#include "shared/runtime.h"
#include "shared/runtime_internal.h"

namespace rt {
namespace {

using internal::Failed;

bool ReadyForInput(TextFileState& f) {
  if (Failed()) return false;
  if (f.mode == FileMode::kInput) return true;
  SetIOResult(f.mode == FileMode::kClosed ? kFileNotOpen : kFileNotOpenForInput, f);
  return false;
}

// A break waits for the next console write, but a disk file that never ends (a device)
// does not keep it waiting for more than this many bytes.
constexpr size_t kBreakWaitBytes = size_t{1} << 20;
size_t g_read_with_break = 0;

void CountReadWithBreak(size_t got) {
  if (!dos::BreakPending()) {
    g_read_with_break = 0;
    return;
  }
  g_read_with_break += got;
  if (g_read_with_break >= kBreakWaitBytes) {
    g_read_with_break = 0;
    TakeBreakNow();
  }
}

// Refills an empty buffer; false at the physical end (or after a failure).
bool Fill(TextFileState& f) {
  if (f.at_physical_end || Failed()) return false;
  size_t got = 0;
  int err = f.device ? f.device->Fill(f.buffer.get(), f.capacity, &got)
                     : dos::Read(f.handle, f.buffer.get(), f.capacity, &got);
  CheckBreak();
  if (!f.device) CountReadWithBreak(got);
  f.pos = 0;
  f.end = got;
  if (err) SetIOResult(err, f);
  if (err || got == 0) f.at_physical_end = true;
  return got > 0;
}

// The bytes waiting in the buffer, refilled when it is empty; false at the physical end.
bool Available(TextFileState& f) { return f.pos < f.end || Fill(f); }

}  // namespace

// The bytes ahead of a reading, as the rules below take them: text in memory, all of it
// ahead from the start, or a text file's buffer, refilled when it is empty.
struct MemoryWindow {
  TextInMemory& text;
  bool More() const { return text.pos_ < text.bytes_.size(); }
  const uint8_t* At() const {
    return reinterpret_cast<const uint8_t*>(text.bytes_.data()) + text.pos_;
  }
  size_t Left() const { return text.bytes_.size() - text.pos_; }
  void Take(size_t n) { text.pos_ += n; }
  bool Failed() const { return text.error_ != 0; }
  void Fail(int error) { text.error_ = error; }
};

namespace {

struct FileWindow {
  TextFileState& f;
  bool More() { return Available(f); }
  const uint8_t* At() const { return f.buffer.get() + f.pos; }
  size_t Left() const { return f.end - f.pos; }
  void Take(size_t n) { f.pos += n; }
  bool Failed() const { return internal::Failed(); }
  void Fail(int error) { SetIOResult(error, f); }
};

// The characters before the next CR or Ctrl-Z, at most max_length, each run of them that
// stands in the window handed to put(bytes, count).
template <typename Window, typename Put>
[[gnu::always_inline]] inline void ReadLineIn(Window& w, size_t max_length, Put put) {
  size_t got = 0;
  while (got < max_length && w.More()) {
    const uint8_t* start = w.At();
    size_t avail = w.Left();
    size_t want = max_length - got;
    size_t limit = avail < want ? avail : want;
    size_t n = FindLineStop(start, limit);
    put(start, n);
    got += n;
    w.Take(n);
    if (n < limit) break;  // stopped at CR or Ctrl-Z
  }
}

// Through the next CR and one LF right behind it; a Ctrl-Z stops it first.
template <typename Window>
[[gnu::always_inline]] inline void SkipToNextLineIn(Window& w) {
  while (w.More()) {
    const uint8_t* start = w.At();
    size_t left = w.Left();
    size_t n = FindLineStop(start, left);
    w.Take(n);
    if (n == left) continue;  // no line end in this window
    if (start[n] == kCtrlZ) return;
    w.Take(1);  // the CR, then one LF right behind it
    if (w.More() && *w.At() == '\n') w.Take(1);
    return;
  }
}

// The next number: 0 at Ctrl-Z or the physical end; a token that is none fails (106).
template <typename Window>
[[gnu::always_inline]] inline int32_t ReadIntegerIn(Window& w) {
  // Blanks and line ends before the number, which may stand on a later line.
  uint8_t c = kCtrlZ;
  while (w.More()) {
    c = *w.At();
    if (c > ' ' || c == kCtrlZ) break;
    w.Take(1);
    c = kCtrlZ;
  }
  if (w.Failed() || c == kCtrlZ) return 0;
  // The token runs to the next byte of code 32 or less (or the physical end); only its first
  // kTokenMax bytes count. Parsed where it stands when the window holds its end, else from
  // a copy of its first bytes.
  const uint8_t* start = w.At();
  size_t n = 0;
  size_t avail = w.Left();
  while (n < avail && start[n] > ' ') ++n;
  std::string_view token;
  char copy[kTokenMax];
  if (n < avail) {
    token = std::string_view(reinterpret_cast<const char*>(start), n < kTokenMax ? n : kTokenMax);
    w.Take(n);
  } else {
    size_t kept = 0;
    while (w.More() && *w.At() > ' ') {
      if (kept < kTokenMax) copy[kept++] = static_cast<char>(*w.At());
      w.Take(1);
    }
    token = std::string_view(copy, kept);
  }
  if (w.Failed()) return 0;  // the file failed under the token
  int32_t value = 0;
  if (!ParseNumber(token, &value)) {
    w.Fail(kInvalidNumericFormat);
    return 0;
  }
  return value;
}

}  // namespace

BufferedBytes Buffered(TextFile& file) {
  TextFileState& f = internal::StateOf(file);
  if (f.mode != FileMode::kInput || Failed()) return {f.buffer.get(), 0};
  return {f.buffer.get() + f.pos, f.end - f.pos};
}

void TakeBuffered(TextFile& f, size_t n) { internal::StateOf(f).pos += n; }

void ReadLine(TextFile& file, std::string* line, size_t max_length) {
  TextFileState& f = internal::StateOf(file);
  line->clear();
  if (!ReadyForInput(f)) return;
  FileWindow w{f};
  ReadLineIn(w, max_length, [line](const uint8_t* bytes, size_t count) {
    line->append(reinterpret_cast<const char*>(bytes), count);
  });
}

std::string ReadLine(TextFile& f, size_t max_length) {
  std::string line;
  ReadLine(f, &line, max_length);
  return line;
}

void SkipToNextLine(TextFile& file) {
  TextFileState& f = internal::StateOf(file);
  if (!ReadyForInput(f)) return;
  FileWindow w{f};
  SkipToNextLineIn(w);
}

int32_t ReadInteger(TextFile& file) {
  TextFileState& f = internal::StateOf(file);
  if (!ReadyForInput(f)) return 0;
  FileWindow w{f};
  return ReadIntegerIn(w);
}

void TextInMemory::ReadLine(std::string_view* line, size_t max_length) {
  *line = std::string_view(bytes_.data() + pos_, 0);
  if (error_) return;
  MemoryWindow w{*this};
  // All the text is in the one window: the line is a single run.
  ReadLineIn(w, max_length, [line](const uint8_t* bytes, size_t count) {
    *line = std::string_view(reinterpret_cast<const char*>(bytes), count);
  });
}

void TextInMemory::SkipToNextLine() {
  if (error_) return;
  MemoryWindow w{*this};
  SkipToNextLineIn(w);
}

int32_t TextInMemory::ReadInteger() {
  if (error_) return 0;
  MemoryWindow w{*this};
  return ReadIntegerIn(w);
}

BufferedBytes TextInMemory::Buffered() const {
  const uint8_t* at = reinterpret_cast<const uint8_t*>(bytes_.data()) + pos_;
  return {at, error_ ? 0 : bytes_.size() - pos_};
}

int ReadWholeFile(TextFile& f, std::string* bytes) {
  const TextFileState& s = internal::StateOf(f);
  if (s.mode == FileMode::kClosed) return kFileNotOpen;
  return dos::ReadWhole(s.handle, bytes);
}

}  // namespace rt
