// The quick reading of the reminder file: a record's lines told in the bytes where they
// stand, and runs of short records passed over 64 bytes at a time.
#include "shared/reminder_file_scan.h"

#include <bit>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "shared/number_reader.h"
#include "shared/text_read.h"

namespace {

using rt::FindLineStop;
using rt::kCtrlZ;
using rt::kTokenMax;
using rt::ParseNumber;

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

// Takes the records from buffer[pos] that have a message line of 1..max_length bytes
// without Ctrl-Z and two lines of one or two digits each, all ended by CR, for as long as
// stop(codes, message, length) says to go on; stops before any other record, or where
// fewer than the window's bytes and one stand before end. Where it stopped. The line ends
// come from one mask of the CRs in 64 bytes, taken again only when a record leaves it; each
// number line is told by its length and a table of the two bytes before its CR, without a
// branch on its length, as one and two digits come mixed. What it takes, PlainRecordAt
// would read the same.
// stop gets the record's month and day as the table gives them, side by side (month | day
// << 16, each 0..99), and its message where it stands; the record is taken unless it says
// to stop there.
template <typename Stop>
[[gnu::noinline]] size_t TakeShortRecords(const uint8_t* buffer, size_t pos, size_t end,
                                          size_t max_length, Stop stop, size_t* taken) {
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
    if (stop(codes, p + start, cr1 - start)) break;
    start = cr3 + 1 + size_t{p[cr3 + 1] == '\n'};
    crs = after_second & (after_second - 1);
    ++passed;
  }
  *taken += passed;
  return static_cast<size_t>(p - buffer) + start;
}
#endif

constexpr size_t kNumbers = 2;  // a record's month and day

// The bytes of a message line and the two number lines that stand plain and whole at p
// among the avail bytes of the buffer, with the message's length and the numbers; 0 when
// they do not.
[[gnu::always_inline]] inline size_t PlainRecordAt(const uint8_t* p, size_t avail,
                                                   size_t max_length, int32_t* numbers,
                                                   size_t* line_length) {
  size_t cr = FindLineStop(p, avail <= max_length ? avail : max_length + 1);
  if (cr == 0 || cr > max_length || cr >= avail || p[cr] != '\r') return 0;
  *line_length = cr;
  size_t at = PastLineEnd(p, cr, avail);
  for (size_t i = 0; i < kNumbers; ++i) {
    if (at == 0 || !PlainNumber(p, at, avail, &numbers[i], &cr)) return 0;
    at = PastLineEnd(p, cr, avail);
  }
  return at;
}

}  // namespace

size_t TakePlainRecord(rt::BufferedBytes window, std::string_view* message, int32_t numbers[2],
                       size_t max_length) {
  size_t line_length = 0;
  size_t taken = PlainRecordAt(window.data, window.size, max_length, numbers, &line_length);
  if (taken != 0) *message = std::string_view(reinterpret_cast<const char*>(window.data), line_length);
  return taken;
}

namespace {

// Takes the plain, whole records at the window's start for as long as the caller says to
// go on: short_stop(codes, message, length) as TakeShortRecords calls it, full_stop(month,
// day, message, length) with the 16-bit fields. *taken gets how many; the bytes they take.
template <typename Short, typename Full>
size_t TakeRecordsWhile(rt::BufferedBytes window, size_t max_length, Short short_stop,
                        Full full_stop, size_t* taken) {
  *taken = 0;
  if (window.size == 0) return 0;
  int32_t numbers[kNumbers];
  size_t count = 0;
  // The position is kept here until the end: the compiler would otherwise reread it after
  // every load of a buffer byte, which may alias it.
  const uint8_t* buffer = window.data;
  size_t pos = 0;
  const size_t end = window.size;
  for (;;) {
#if defined(__SSE2__)
    pos = TakeShortRecords(buffer, pos, end, max_length, short_stop, &count);
#endif
    size_t line_length = 0;
    size_t record = PlainRecordAt(buffer + pos, end - pos, max_length, numbers, &line_length);
    if (record == 0) break;
    if (full_stop(int32_t{static_cast<int16_t>(numbers[0])},
                  int32_t{static_cast<int16_t>(numbers[1])}, buffer + pos, line_length))
      break;
    pos += record;
    ++count;
  }
  *taken = count;
  return pos;
}

}  // namespace

size_t PassPlainRecordsNotOn(rt::BufferedBytes window, const int32_t wanted[2], size_t* passed,
                             size_t max_length) {
  // The wanted month and day as the table gives values, side by side; one out of 0..99
  // matches no record there.
  auto in_range = [](int32_t v) { return v >= 0 && v <= 99; };
  const size_t wanted_pair =
      in_range(wanted[0]) && in_range(wanted[1])
          ? static_cast<size_t>(wanted[0]) | static_cast<size_t>(wanted[1]) << 16
          : ~size_t{0};
  return TakeRecordsWhile(
      window, max_length,
      [wanted_pair](size_t codes, const uint8_t*, size_t) { return codes == wanted_pair; },
      [wanted](int32_t month, int32_t day, const uint8_t*, size_t) {
        return month == wanted[0] && day == wanted[1];
      },
      passed);
}

size_t TakePlainRecords(rt::BufferedBytes window, const MonthDaySet* wanted,
                        PlainRecordView* out, size_t room, size_t* kept, size_t max_length) {
  size_t count = 0;
  // A record is kept while there is room, passed over when it is not wanted.
  auto keep = [&](int32_t month, int32_t day, const uint8_t* message, size_t length) {
    if (wanted != nullptr && !wanted->Has(month, day)) return false;
    if (count == room) return true;
    out[count++] = {reinterpret_cast<const char*>(message), static_cast<uint32_t>(length),
                    static_cast<int16_t>(month), static_cast<int16_t>(day)};
    return false;
  };
  size_t taken = 0;
  const size_t bytes = TakeRecordsWhile(
      window, max_length,
      [&keep](size_t codes, const uint8_t* message, size_t length) {
        return keep(int32_t(codes & 0xFF), int32_t(codes >> 16), message, length);
      },
      keep, &taken);
  *kept = count;
  return bytes;
}
