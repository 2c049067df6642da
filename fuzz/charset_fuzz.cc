// The terminal in a locale whose charset is not UTF-8: what the views write is re-encoded,
// and what is typed is decoded. Checked for any bytes, in single-byte and multibyte charsets:
// - output: every control byte that reaches the terminal was one of the views' own (the
//   ASCII controls of the UTF-8 given, in order); no character becomes a control, and in
//   the ISO 8859 charsets none becomes a C1 control (0x80 to 0x9F) unless it was one (the
//   views send none: their own target checks that); in a single-byte
//   charset each character of well-formed UTF-8 is one byte, itself in ASCII, else `?` or
//   a byte that decodes back to that character;
// - input: what typing decodes to is well-formed UTF-8 that keeps the ASCII typed, in order
//   (where ASCII bytes are never part of a multibyte character).
//
// Input: one control byte (the charset), then the bytes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/charset.h"

namespace {

struct Charset {
  const char* name;
  bool single_byte;
  bool iso8859;     // 0x80 to 0x9F are C1 controls
  bool ascii_apart;  // no byte of a multibyte character is ASCII (GB18030's trail bytes may be)
};
constexpr Charset kCharsets[] = {
    {"ISO-8859-1", true, true, true},       {"ISO-8859-15", true, true, true},
    {"ISO-8859-5", true, true, true},       {"KOI8-R", true, false, true},
    {"ANSI_X3.4-1968", true, false, true},  {"EUC-JP", false, false, true},
    {"GB18030", false, false, false},       {"NO-SUCH-CHARSET", true, false, true},
};
constexpr size_t kCount = sizeof kCharsets / sizeof kCharsets[0];

void Fail(const char* charset, const char* what) {
  fprintf(stderr, "charset %s: %s\n", charset, what);
  abort();
}

bool IsControl(uint8_t b) { return b < 0x20 || b == 0x7F; }

std::string Controls(std::string_view bytes) {
  std::string out;
  for (char c : bytes)
    if (IsControl(static_cast<uint8_t>(c))) out += c;
  return out;
}

std::string Ascii(std::string_view bytes) {
  std::string out;
  for (char c : bytes)
    if (static_cast<uint8_t>(c) < 0x80) out += c;
  return out;
}

// Whether UTF-8 holds a C1 control (U+0080 to U+009F).
bool HasC1(std::string_view bytes) {
  for (size_t i = 0; i + 1 < bytes.size(); ++i)
    if (static_cast<uint8_t>(bytes[i]) == 0xC2 && static_cast<uint8_t>(bytes[i + 1]) < 0xA0 &&
        static_cast<uint8_t>(bytes[i + 1]) >= 0x80)
      return true;
  return false;
}

// Splits well-formed UTF-8 into its characters; false when the bytes are not well formed.
bool Characters(std::string_view bytes, std::vector<std::string_view>* chars) {
  for (size_t i = 0; i < bytes.size();) {
    const uint8_t lead = static_cast<uint8_t>(bytes[i]);
    const size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                        : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || i + length > bytes.size()) return false;
    uint32_t cp = lead & (length == 1 ? 0x7Fu : 0x7Fu >> length);
    for (size_t k = 1; k < length; ++k) {
      const uint8_t b = static_cast<uint8_t>(bytes[i + k]);
      if ((b & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (b & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[length] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    if (chars) chars->push_back(bytes.substr(i, length));
    i += length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Opening a converter is slow: one pair a charset for the whole run.
  static std::unique_ptr<term::CharsetEncoder> encoders[kCount];
  static std::unique_ptr<term::CharsetDecoder> decoders[kCount];
  if (size < 1) return 0;
  const size_t which = data[0] % kCount;
  const Charset& charset = kCharsets[which];
  if (!encoders[which]) {
    encoders[which] = std::make_unique<term::CharsetEncoder>(charset.name);
    decoders[which] = std::make_unique<term::CharsetDecoder>(charset.name);
  }
  term::CharsetEncoder& encoder = *encoders[which];
  const std::string_view in(reinterpret_cast<const char*>(data + 1), size - 1);

  const std::string out = encoder.Encode(in);
  if (Controls(out) != Controls(in)) Fail(charset.name, "a control byte the views did not send");
  if (charset.iso8859 && !HasC1(in))
    for (char c : out)
      if (static_cast<uint8_t>(c) >= 0x80 && static_cast<uint8_t>(c) < 0xA0) Fail(charset.name, "a C1 control");
  std::vector<std::string_view> chars;
  if (charset.single_byte && Characters(in, &chars)) {
    if (out.size() != chars.size()) Fail(charset.name, "not one byte a character");
    for (size_t i = 0; i < chars.size(); ++i) {
      const uint8_t b = static_cast<uint8_t>(out[i]);
      if (chars[i].size() == 1) {
        if (out[i] != chars[i][0]) Fail(charset.name, "ASCII changed");
      } else if (b != '?') {
        if (b < 0x80) Fail(charset.name, "a character written as another ASCII one");
        std::string back;
        term::CharsetDecoder decoder(charset.name);
        decoder.Decode(out.substr(i, 1), &back);
        if (back != chars[i]) Fail(charset.name, "a character's byte reads back as another");
      }
    }
  }

  // Typing: the bytes in pieces, as reads from the terminal bring them.
  term::CharsetDecoder& decoder = *decoders[which];
  std::string typed;
  const size_t cut = in.empty() ? 0 : data[size - 1] % (in.size() + 1);
  decoder.Decode(in.substr(0, cut), &typed);
  decoder.Decode(in.substr(cut), &typed);
  decoder.Decode(std::string_view("\r", 1), &typed);  // a whole key ends what was carried
  if (!Characters(typed, nullptr)) Fail(charset.name, "typing decodes to malformed UTF-8");
  if (charset.ascii_apart && Ascii(typed) != Ascii(in) + "\r") Fail(charset.name, "typed ASCII lost or changed");
  return 0;
}
