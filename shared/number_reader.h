// The number reader: a signed 32-bit integer from text, as the run time reads it from a
// text file or the keyboard. It reads from any byte source, so it needs no file.
#ifndef SHARED_NUMBER_READER_H_
#define SHARED_NUMBER_READER_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shared/run_errors.h"

namespace rt {

constexpr uint8_t kCtrlZ = 26;
constexpr size_t kTokenMax = 32;  // only the first 32 characters of a token are converted

// Converts a whole token: optional sign, then decimal digits up to 2^31 - 1, or "$" and
// hexadecimal digits up to 32 bits. False when the token does not match.
bool ParseNumber(std::string_view token, int32_t* result);

// Reads one number from a source with `uint8_t Peek()` (Ctrl-Z at the end, never consumed)
// and `void Next()`: blanks and line ends are skipped, the token runs to the next byte of
// code 32 or less, which stays. At Ctrl-Z the value is 0 without error. Returns 0 or
// kInvalidNumericFormat (value 0).
template <typename Source>
int ReadNumber(Source& in, int32_t* value) {
  *value = 0;
  uint8_t c = in.Peek();
  while (c <= ' ' && c != kCtrlZ) {
    in.Next();
    c = in.Peek();
  }
  if (c == kCtrlZ) return 0;
  std::string token;
  while (c > ' ') {
    if (token.size() < kTokenMax) token += static_cast<char>(c);
    in.Next();
    c = in.Peek();
  }
  if (ParseNumber(token, value)) return 0;
  *value = 0;
  return kInvalidNumericFormat;
}

// A byte source over text in memory; its end reads as Ctrl-Z.
class TextSource {
 public:
  explicit TextSource(std::string_view text) : text_(text) {}
  uint8_t Peek() const { return at_ < text_.size() ? static_cast<uint8_t>(text_[at_]) : kCtrlZ; }
  void Next() { ++at_; }
  size_t Position() const { return at_; }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

}  // namespace rt

#endif  // SHARED_NUMBER_READER_H_
