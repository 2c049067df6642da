// Reading text files: lines, line skips and integers. Ctrl-Z or the physical end is never
// consumed, so every later read meets it again.
#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "host/dos/dos.h"
#include "shared/runtime.h"
#include "shared/runtime_internal.h"

namespace rt {
namespace {

using internal::Failed;

bool ReadyForInput(TextFile& f) {
  if (Failed()) return false;
  if (f.mode == FileMode::kInput) return true;
  SetIOResult(f.mode == FileMode::kClosed ? kFileNotOpen : kFileNotOpenForInput);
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
bool Fill(TextFile& f) {
  if (f.at_physical_end || Failed()) return false;
  size_t got = 0;
  int err = f.device ? f.device->Fill(f.buffer.get(), f.capacity, &got)
                     : dos::Read(f.handle, f.buffer.get(), f.capacity, &got);
  CheckBreak();
  if (!f.device) CountReadWithBreak(got);
  f.pos = 0;
  f.end = got;
  if (err) SetIOResult(err);
  if (err || got == 0) f.at_physical_end = true;
  return got > 0;
}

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

// The bytes waiting in the buffer, refilled when it is empty; false at the physical end.
bool Available(TextFile& f) { return f.pos < f.end || Fill(f); }

// Index past the line end whose CR stands at cr (the CR and one LF right behind it); 0
// when the buffer ends before it can tell.
size_t PastLineEnd(const uint8_t* p, size_t cr, size_t avail) {
  if (cr + 1 >= avail) return 0;
  return p[cr + 1] == '\n' ? cr + 2 : cr + 1;
}


// The number that starts a line at p[at], and where its line ends (the CR), when both stand
// in the n bytes of the buffer; false when the step-by-step reading must decide.
[[gnu::always_inline]] inline bool PlainNumber(const uint8_t* p, size_t at, size_t n, int32_t* value,
                                               size_t* cr) {
  // A month or a day: one or two digits, then CR; told apart without a branch, as the
  // two kinds come mixed.
  if (at + 2 < n) {
    uint32_t first = uint32_t{p[at]} - '0';
    uint32_t second = uint32_t{p[at + 1]} - '0';
    bool one = first <= 9 && p[at + 1] == '\r';
    bool two = first <= 9 && second <= 9 && p[at + 2] == '\r';
    if (one | two) {
      *value = static_cast<int32_t>(two ? first * 10 + second : first);
      *cr = at + 1 + size_t{two};
      return true;
    }
  }
  // Else usually a few decimal digits right before the CR: nine cannot pass 2^31 - 1.
  uint32_t digits = 0;
  size_t end = at;
  while (end < n && end - at < 9) {
    uint32_t digit = uint32_t{p[end]} - '0';
    if (digit > 9) break;
    digits = digits * 10 + digit;
    ++end;
  }
  if (end > at && end < n && p[end] == '\r') {
    *value = static_cast<int32_t>(digits);
    *cr = end;
    return true;
  }
  // Any other token, first on its line and whole in the buffer.
  if (at >= n || p[at] <= ' ') return false;
  end = at;
  while (end < n && p[end] > ' ') ++end;
  if (end >= n || end - at > kTokenMax) return false;
  if (!ParseNumber(std::string_view(reinterpret_cast<const char*>(p + at), end - at), value))
    return false;
  *cr = p[end] == '\r' ? end : end + FindLineStop(p + end, n - end);
  return *cr < n && p[*cr] == '\r';
}

#if defined(__SSE2__)
// The bytes whose CRs one mask holds; the buffer must hold more than these from the mask's
// start (the byte after its last tells whether an LF follows a CR there).
constexpr size_t kShortRecordWindow = 64;

// Bit i set where p[i] is CR (crs) or Ctrl-Z (eofs), for the 64 bytes at p. The Ctrl-Zs
// are first looked for all at once, as the reading ends at the first.
[[gnu::always_inline]] inline void StopMasks(const uint8_t* p, uint64_t* crs, uint64_t* eofs) {
  const __m128i cr = _mm_set1_epi8('\r');
  const __m128i eof = _mm_set1_epi8(static_cast<char>(kCtrlZ));
  __m128i bytes[4];
  uint64_t cr_bits = 0;
  __m128i any_eof = _mm_setzero_si128();
  for (int i = 0; i < 4; ++i) {
    bytes[i] = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
    cr_bits |= uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes[i], cr)))}
               << (16 * i);
    any_eof = _mm_or_si128(any_eof, _mm_cmpeq_epi8(bytes[i], eof));
  }
  uint64_t eof_bits = 0;
  if (_mm_movemask_epi8(any_eof) != 0) [[unlikely]] {
    for (int i = 0; i < 4; ++i)
      eof_bits |=
          uint64_t{static_cast<uint32_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes[i], eof)))}
          << (16 * i);
  }
  *crs = cr_bits;
  *eofs = eof_bits;
}

// What the two bytes before a number line's CR tell (the first in the low byte): for one
// digit after a CR or LF (the line end before), 1 << 8 and the digit; for two digits, 2 << 8
// and their value; else 0xFF << 8, which no line length of a window matches.
constexpr uint16_t kNotNumber = 0xFF00;
struct NumberEnds {
  uint16_t code[65536];
};
constexpr NumberEnds MakeNumberEnds() {
  NumberEnds ends{};
  for (uint32_t x = 0; x < 65536; ++x) {
    uint32_t first = x & 0xFF, second = x >> 8;
    bool first_digit = first - '0' <= 9, second_digit = second - '0' <= 9;
    uint16_t code = kNotNumber;
    if (second_digit && first_digit)
      code = static_cast<uint16_t>(2 << 8 | ((first - '0') * 10 + (second - '0')));
    else if (second_digit && (first == '\r' || first == '\n'))
      code = static_cast<uint16_t>(1 << 8 | (second - '0'));
    ends.code[x] = code;
  }
  return ends;
}
constexpr NumberEnds kNumberEnds = MakeNumberEnds();

// Passes over the records from buffer[pos] that have a message line of 1..max_length bytes
// without Ctrl-Z and two lines of one or two digits each, all ended by CR, and whose two
// numbers are not both wanted; stops before any other record, or where fewer than the
// window's bytes and one stand before end. Where it stopped. The line ends come from one
// mask of the CRs in 64 bytes, taken again only when a record leaves it; each number line
// is told by its length and a table of the two bytes before its CR, without a branch on its
// length, as one and two digits come mixed. What it passes over, PlainLinesAt would read
// the same.
[[gnu::noinline]] size_t SkipShortRecords(const uint8_t* buffer, size_t pos, size_t end,
                                          size_t max_length, const int32_t* wanted,
                                          size_t* skipped) {
  // The wanted month and day as the table gives values, side by side; one out of 0..99
  // matches no record here.
  auto in_range = [](int32_t v) { return v >= 0 && v <= 99; };
  const size_t wanted_pair =
      in_range(wanted[0]) && in_range(wanted[1])
          ? static_cast<size_t>(wanted[0]) | static_cast<size_t>(wanted[1]) << 16
          : ~size_t{0};
  size_t passed = 0;
  // The CRs and Ctrl-Zs of the 64 bytes at p, the CRs of the records passed over cleared;
  // the record at hand starts at p[start].
  const uint8_t* p = buffer + pos;
  size_t start = 0;
  uint64_t crs = 0, eofs = 0;
  auto at = [](uint64_t bits) { return static_cast<size_t>(std::countr_zero(bits)); };
  auto ends_code = [&](size_t cr) {
    uint16_t two;  // p[cr - 2] in the low byte
    if constexpr (std::endian::native == std::endian::little) {
      memcpy(&two, p + cr - 2, 2);
    } else {
      two = static_cast<uint16_t>(p[cr - 2] | p[cr - 1] << 8);
    }
    return size_t{kNumberEnds.code[two]};
  };
  for (;;) {
    uint64_t after_first = crs & (crs - 1);
    uint64_t after_second = after_first & (after_first - 1);
    if (after_second == 0) {  // the record's third CR is not in the mask: a new one
      p += start;
      start = 0;
      if (end - static_cast<size_t>(p - buffer) <= kShortRecordWindow) break;
      StopMasks(p, &crs, &eofs);
      after_first = crs & (crs - 1);
      after_second = after_first & (after_first - 1);
      if (after_second == 0) break;  // a long record
    }
    size_t cr1 = at(crs), cr2 = at(after_first), cr3 = at(after_second);
    // An empty message (the file's end) or a long one.
    if (cr1 - start - 1 >= max_length) break;
    // Each number line's length from its start to its CR (0 when it is empty), which
    // its code must carry: so it holds just the digits the code was taken from.
    size_t length2 = cr2 - (cr1 + 1 + size_t{p[cr1 + 1] == '\n'});
    size_t length3 = cr3 - (cr2 + 1 + size_t{p[cr2 + 1] == '\n'});
    // Both codes side by side, their lengths taken out: what is left is the month and the day
    // when no length is wrong, and is then compared with the wanted pair.
    size_t codes = (ends_code(cr2) | ends_code(cr3) << 16) ^ (length2 << 8 | length3 << 24);
    // No Ctrl-Z in the message: the records passed over hold none, and CRs and Ctrl-Zs never
    // share a byte, so crs - 1 keeps only the bits below the first CR apart from other CRs.
    if (((codes & ~size_t{0x00FF00FF}) | (eofs & (crs - 1))) != 0) break;
    if (codes == wanted_pair) break;
    start = cr3 + 1 + size_t{p[cr3 + 1] == '\n'};
    crs = after_second & (after_second - 1);
    ++passed;
  }
  *skipped += passed;
  return static_cast<size_t>(p - buffer) + start;
}
#endif

}  // namespace

namespace {

constexpr size_t kMostNumbers = 4;

// The bytes of a line and `count` number lines that stand plain and whole at p among the
// avail bytes of the buffer, with the line's length and the numbers; 0 when they do not.
[[gnu::always_inline]] inline size_t PlainLinesAt(const uint8_t* p, size_t avail,
                                                  size_t max_length, int32_t* numbers,
                                                  size_t count, size_t* line_length) {
  size_t cr = FindLineStop(p, avail <= max_length ? avail : max_length + 1);
  if (cr == 0 || cr > max_length || cr >= avail || p[cr] != '\r') return 0;
  *line_length = cr;
  size_t at = PastLineEnd(p, cr, avail);
  for (size_t i = 0; i < count; ++i) {
    if (at == 0 || !PlainNumber(p, at, avail, &numbers[i], &cr)) return 0;
    at = PastLineEnd(p, cr, avail);
  }
  return at;
}

}  // namespace

bool ReadPlainLines(TextFile& f, std::string* line, size_t max_length, int32_t* numbers,
                    size_t count) {
  if (f.mode != FileMode::kInput || Failed()) return false;
  const uint8_t* p = f.buffer.get() + f.pos;
  size_t line_length = 0;
  size_t taken = PlainLinesAt(p, f.end - f.pos, max_length, numbers, count, &line_length);
  if (taken == 0) return false;
  // Into the caller's storage, which keeps its capacity from line to line: a shorter line
  // only moves the end, a longer one grows it.
  line->resize(line_length);
  memcpy(line->data(), p, line_length);
  f.pos += taken;
  return true;
}

size_t SkipUnwantedLines(TextFile& f, size_t max_length, const int32_t* wanted, size_t count) {
  if (f.mode != FileMode::kInput || Failed() || count > kMostNumbers) return 0;
  int32_t numbers[kMostNumbers];
  size_t skipped = 0;
  // The position is kept here until the end: the compiler would otherwise reread it after
  // every load of a buffer byte, which may alias it.
  const uint8_t* buffer = f.buffer.get();
  size_t pos = f.pos;
  const size_t end = f.end;
  for (;;) {
#if defined(__SSE2__)
    if (count == 2) pos = SkipShortRecords(buffer, pos, end, max_length, wanted, &skipped);
#endif
    const uint8_t* p = buffer + pos;
    size_t avail = end - pos;
    size_t line_length = 0;
    // A reminder's two numbers: the count known where the record is read.
    size_t taken = count == 2 ? PlainLinesAt(p, avail, max_length, numbers, 2, &line_length)
                              : PlainLinesAt(p, avail, max_length, numbers, count, &line_length);
    if (taken == 0) break;
    bool all_wanted = true;
    for (size_t i = 0; i < count; ++i)
      all_wanted &= int32_t{static_cast<int16_t>(numbers[i])} == wanted[i];
    if (all_wanted) break;
    pos += taken;
    ++skipped;
  }
  f.pos = pos;
  return skipped;
}

void ReadLine(TextFile& f, std::string* line, size_t max_length) {
  line->clear();
  if (!ReadyForInput(f)) return;
  while (line->size() < max_length && Available(f)) {
    const uint8_t* start = f.buffer.get() + f.pos;
    size_t avail = f.end - f.pos;
    size_t want = max_length - line->size();
    size_t limit = avail < want ? avail : want;
    size_t n = FindLineStop(start, limit);
    line->append(reinterpret_cast<const char*>(start), n);
    f.pos += n;
    if (n < limit) break;  // stopped at CR or Ctrl-Z
  }
}

std::string ReadLine(TextFile& f, size_t max_length) {
  std::string line;
  ReadLine(f, &line, max_length);
  return line;
}

void SkipToNextLine(TextFile& f) {
  if (!ReadyForInput(f)) return;
  while (Available(f)) {
    const uint8_t* start = f.buffer.get() + f.pos;
    size_t n = FindLineStop(start, f.end - f.pos);
    f.pos += n;
    if (f.pos == f.end) continue;  // no line end in this buffer
    if (start[n] == kCtrlZ) return;
    ++f.pos;  // the CR, then one LF right behind it
    if (Available(f) && f.buffer[f.pos] == '\n') ++f.pos;
    return;
  }
}

int32_t ReadInteger(TextFile& f) {
  if (!ReadyForInput(f)) return 0;
  // Blanks and line ends before the number, which may stand on a later line.
  uint8_t c = kCtrlZ;
  while (Available(f)) {
    c = f.buffer[f.pos];
    if (c > ' ' || c == kCtrlZ) break;
    ++f.pos;
    c = kCtrlZ;
  }
  if (Failed() || c == kCtrlZ) return 0;
  // The token runs to the next byte of code 32 or less (or the physical end); only its first
  // kTokenMax bytes count. Parsed where it stands when the buffer holds its end, else from
  // a copy of its first bytes.
  const uint8_t* start = f.buffer.get() + f.pos;
  size_t n = 0;
  size_t avail = f.end - f.pos;
  while (n < avail && start[n] > ' ') ++n;
  std::string_view token;
  char copy[kTokenMax];
  if (n < avail) {
    token = std::string_view(reinterpret_cast<const char*>(start), n < kTokenMax ? n : kTokenMax);
    f.pos += n;
  } else {
    size_t kept = 0;
    while (Available(f) && f.buffer[f.pos] > ' ') {
      if (kept < kTokenMax) copy[kept++] = static_cast<char>(f.buffer[f.pos]);
      ++f.pos;
    }
    token = std::string_view(copy, kept);
  }
  if (Failed()) return 0;  // the file failed under the token
  int32_t value = 0;
  if (!ParseNumber(token, &value)) {
    SetIOResult(kInvalidNumericFormat);
    return 0;
  }
  return value;
}

}  // namespace rt
