// The terminal in the locale's charset: output re-encoded from UTF-8 character by
// character, `?` for a character the charset does not have; keys typed in the charset
// turned into UTF-8 for the key decoder. Escape sequences are ASCII and pass as they are.
#ifndef HOST_TERMINAL_CHARSET_H_
#define HOST_TERMINAL_CHARSET_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace term {

class CharsetEncoder {
 public:
  // charset as the C library names it ("ISO-8859-1", "ANSI_X3.4-1968", "KOI8-R", ...).
  explicit CharsetEncoder(const std::string& charset);
  ~CharsetEncoder();
  CharsetEncoder(const CharsetEncoder&) = delete;
  CharsetEncoder& operator=(const CharsetEncoder&) = delete;

  // False when the host cannot convert to the charset: then only ASCII passes, `?` for
  // every other character.
  bool Usable() const { return usable_; }
  // utf8 in the charset. A malformed UTF-8 sequence counts as one character without a form.
  std::string Encode(std::string_view utf8);

 private:
  const std::string& Form(uint32_t code_point, std::string_view utf8);

  void* iconv_;  // iconv_t, kept out of this header
  bool usable_;
  std::unordered_map<uint32_t, std::string> forms_;
};

class CharsetDecoder {
 public:
  explicit CharsetDecoder(const std::string& charset);
  ~CharsetDecoder();
  CharsetDecoder(const CharsetDecoder&) = delete;
  CharsetDecoder& operator=(const CharsetDecoder&) = delete;

  // Appends the UTF-8 of the characters the bytes complete; a character split across two
  // calls is kept until it is whole. Bytes that are no character of the charset are
  // dropped, like a key without a code page 437 form.
  void Decode(std::string_view bytes, std::string* utf8);

 private:
  enum class Carried { kWhole, kPart, kNone };
  Carried Convert(std::string* utf8);

  void* iconv_;  // iconv_t
  bool usable_;
  std::string carry_;  // the start of a character not yet whole
};

}  // namespace term

#endif  // HOST_TERMINAL_CHARSET_H_
