// Code page 437, the PC's character set: the glyph of every byte as Unicode and UTF-8, and
// UTF-8 keyboard input turned back into code page 437 bytes.
#ifndef HOST_TERMINAL_CP437_H_
#define HOST_TERMINAL_CP437_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace term {

// The glyph the screen shows for a byte: 0 is blank (U+0020), 1 is U+263A, ..., 27 is
// U+2190, 127 is U+2302. Control bytes get their glyph too; callers decide what a control is.
uint32_t Cp437ToUnicode(uint8_t byte);
std::string Cp437ToUtf8(uint8_t byte);
// A code point below U+10000 as UTF-8, appended.
void AppendUtf8(uint32_t code_point, std::string* out);

// The code page 437 byte for a Unicode code point; false when it has none. Code points
// below 128 map to themselves (controls included).
bool Cp437FromUnicode(uint32_t code_point, uint8_t* byte);

// Incremental UTF-8 decoding for keyboard input, one byte at a time.
class Utf8Decoder {
 public:
  enum class Result { kNeedMore, kCodePoint, kInvalid };
  // Feeds one byte. kCodePoint: *code_point holds a whole character. kInvalid: a malformed
  // sequence ended here and is dropped. A byte that cannot continue an unfinished sequence
  // drops it and is taken as the start of the next character.
  Result Feed(uint8_t byte, uint32_t* code_point);
  void Reset() { need_ = 0; }

 private:
  uint32_t value_ = 0;
  int need_ = 0;
  uint32_t min_ = 0;
};

}  // namespace term

#endif  // HOST_TERMINAL_CP437_H_
