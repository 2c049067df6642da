/*
 * Turns the raw value of a card's property into text in a fixed order: quoted-printable to bytes,
 * bytes to UTF-8, then escapes to characters. CardValue does the first two steps and CardText adds
 * the third, so a caller that must still tell \; from a semicolon uses CardValue.
 */
#include "editor/vcard_values.h"

#include "host/terminal/charset.h"

namespace editor {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::string Unescaped(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    // A backslash at the very end escapes nothing and is kept.
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    text += next == 'n' || next == 'N' ? ' ' : next;
  }
  return text;
}

}  // namespace

bool IsQuotedPrintable(const Property& property) {
  return HasParameter(property.params, "QUOTED-PRINTABLE");
}

std::string QuotedPrintableDecoded(std::string_view value) {
  std::string bytes;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '=') {
      bytes += value[i];
      continue;
    }
    // A digit beyond the end counts as -1, like a character that is no hexadecimal digit.
    const int high = i + 1 < value.size() ? HexDigit(value[i + 1]) : -1;
    const int low = i + 2 < value.size() ? HexDigit(value[i + 2]) : -1;
    if (high < 0 || low < 0) continue;
    bytes += char(high * 16 + low);
    i += 2;
  }
  return bytes;
}

std::string CardValue(const Property& property) {
  std::string bytes = IsQuotedPrintable(property) ? QuotedPrintableDecoded(property.value)
                                                  : std::string(property.value);
  const std::string charset = ParameterValue(property.params, "CHARSET");
  // The charset applies to the decoded bytes: =E9 must first become one byte before ISO-8859-1 can
  // make it a letter.
  if (!charset.empty() && charset != "UTF-8") {
    std::string utf8;
    term::CharsetDecoder decoder(charset);
    decoder.Decode(bytes, &utf8);
    bytes = std::move(utf8);
  }
  return bytes;
}

std::string CardText(const Property& property) { return Unescaped(CardValue(property)); }

}  // namespace editor
