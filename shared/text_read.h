// Reading text where it stands: a text file's buffer, for a reader of a record format that
// parses whole records in the bytes already read ahead without copying them, and text in
// memory read by the same rules as a text file.
#ifndef SHARED_TEXT_READ_H_
#define SHARED_TEXT_READ_H_

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shared/runtime.h"

namespace rt {

// The bytes read ahead and not yet taken; none when the file is not open for input or a
// failure waits for the I/O check. Nothing is read from the disk or the device for it.
struct BufferedBytes {
  const uint8_t* data;
  size_t size;
};
BufferedBytes Buffered(TextFile& f);
// Takes the first n of those bytes (n at most their number), as a read of them would.
void TakeBuffered(TextFile& f, size_t n);

// The first CR or Ctrl-Z among n bytes, or n: sixteen bytes at a time where the processor
// compares them at once, else eight, as a scan of a large file spends its time here.
[[gnu::always_inline]] inline size_t FindLineStop(const uint8_t* p, size_t n) {
  size_t i = 0;
#if defined(__SSE2__)
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i eof = _mm_set1_epi8(static_cast<char>(kCtrlZ));
  for (; i + 16 <= n; i += 16) {
    __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + i));
    unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(
        _mm_or_si128(_mm_cmpeq_epi8(bytes, cr), _mm_cmpeq_epi8(bytes, eof))));
    if (mask) return i + static_cast<size_t>(std::countr_zero(mask));
  }
#endif
  constexpr uint64_t kOnes = 0x0101010101010101ull;
  constexpr uint64_t kHighs = 0x8080808080808080ull;
  for (; i + 8 <= n; i += 8) {
    uint64_t word;
    memcpy(&word, p + i, 8);
    uint64_t cr_bytes = word ^ (kOnes * '\r');
    uint64_t eof_bytes = word ^ (kOnes * kCtrlZ);
    // A byte is zero where the word holds CR or Ctrl-Z; the lowest flagged byte is exact
    // (a false flag only ever stands above a true one).
    uint64_t found = ((cr_bytes - kOnes) & ~cr_bytes) | ((eof_bytes - kOnes) & ~eof_bytes);
    found &= kHighs;
    if (found) {
      if constexpr (std::endian::native == std::endian::little)
        return i + size_t(std::countr_zero(found)) / 8;
      break;  // the byte loop below finds it
    }
  }
  while (i < n && p[i] != '\r' && p[i] != kCtrlZ) ++i;
  return i;
}

// A file's bytes held whole in memory, read by the rules of a text file (the same code):
// lines, line skips and integers, Ctrl-Z or the end never passed over, and where each read
// stopped. A failure (a number that is none) is kept, and every later read does nothing.
class TextInMemory {
 public:
  explicit TextInMemory(std::string_view bytes) : bytes_(bytes) {}
  // The line's characters where they stand in the bytes.
  void ReadLine(std::string_view* line, size_t max_length = kLineMax);
  void SkipToNextLine();
  int32_t ReadInteger();
  // 0, or the failure that ended the reading (kInvalidNumericFormat).
  int error() const { return error_; }
  // Bytes read from the start.
  size_t position() const { return pos_; }
  // The bytes not yet read (none after a failure), and taking the first n of them.
  BufferedBytes Buffered() const;
  void TakeBuffered(size_t n) { pos_ += n; }

 private:
  friend struct MemoryWindow;
  std::string_view bytes_;
  size_t pos_ = 0;
  int error_ = 0;
};

}  // namespace rt

#endif  // SHARED_TEXT_READ_H_
