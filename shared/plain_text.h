// Text written to standard output for other programs: code page 437 bytes in the locale's
// charset, each control byte (0-31, 127) in caret form as `cat -v` shows it ("^[", "^?"),
// `?` for a character the charset lacks, so nothing raw can drive a terminal. Lines end in
// LF; the caller adds them.
#ifndef SHARED_PLAIN_TEXT_H_
#define SHARED_PLAIN_TEXT_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace plain {

class PlainText {
 public:
  // In the charset of the locale the environment names (LC_ALL, LC_CTYPE, LANG).
  PlainText();
  // charset as the C library names it: "UTF-8", "ISO-8859-1", "ANSI_X3.4-1968".
  explicit PlainText(const std::string& charset);

  // Appends the code page 437 bytes, converted, to *out.
  void Append(std::string_view cp437, std::string* out) const;
  std::string Convert(std::string_view cp437) const;
  // The same into storage of at least kWidest bytes for each byte of cp437; returns the end
  // of what it wrote.
  char* Put(std::string_view cp437, char* out) const;
  static constexpr size_t kWidest = 4;  // bytes of the longest form

 private:
  struct Form {
    uint8_t size;
    char bytes[kWidest];
  };
  std::array<Form, 256> forms_;  // each byte's form in the charset
};

// Writes all of text to standard output; 0, or the DOS error number of the failed write.
int WriteToStandardOutput(std::string_view text);
// As WriteToStandardOutput; a failure ends the program, after the line
// "PROGRAM: cannot write to standard output (error NNN)" on standard error, with exit code
// rt::kExitOutputFailed.
void WriteOrStop(std::string_view text, const char* program);

}  // namespace plain

#endif  // SHARED_PLAIN_TEXT_H_
