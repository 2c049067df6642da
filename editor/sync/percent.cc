/*
 * Writes bytes as %XX and reads them back, one byte at a time, with the caller's keep test
 * deciding which bytes pass unchanged.
 */
#include "editor/sync/percent.h"

namespace editor {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

std::string PercentEncoded(std::string_view text, bool (*keep)(unsigned char byte)) {
  static const char kHex[] = "0123456789ABCDEF";
  std::string encoded;
  for (char c : text) {
    // Where char is signed a byte such as 0xC3 would be negative; as unsigned its two halves, 12
    // and 3, index kHex and give %C3.
    const unsigned char byte = static_cast<unsigned char>(c);
    if (keep(byte)) {
      encoded += c;
    } else {
      encoded += '%';
      encoded += kHex[byte >> 4];
      encoded += kHex[byte & 15];
    }
  }
  return encoded;
}

bool PercentDecoded(std::string_view text, std::string* decoded) {
  decoded->clear();
  bool whole = true;
  for (size_t i = 0; i < text.size(); ++i) {
    // Both digits must lie inside the text: "%41" gives 'A' (4 * 16 + 1), while in "%4" the '%' is
    // copied and the result is false.
    if (text[i] == '%' && i + 2 < text.size() && HexDigit(text[i + 1]) >= 0 &&
        HexDigit(text[i + 2]) >= 0) {
      *decoded += char(HexDigit(text[i + 1]) * 16 + HexDigit(text[i + 2]));
      i += 2;
      continue;
    }
    whole = whole && text[i] != '%';
    *decoded += text[i];
  }
  return whole;
}

}  // namespace editor
