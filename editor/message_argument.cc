/*
 * Turns a message into code page 437 bytes or into a reason for refusing it. MessageFromArgument
 * brings the locale's charset to UTF-8, and MessageFromUtf8 then checks and converts one character
 * at a time, stopping at the first fault. The bytes count only when the reason is empty, as a
 * refusal midway can leave a part of the message in *cp437.
 */
#include "editor/message_argument.h"

#include <cstdint>
#include <cstdio>

#include "host/terminal/abilities.h"
#include "host/terminal/charset.h"
#include "host/terminal/cp437.h"

namespace editor {
namespace {

constexpr uint32_t kCtrlZ = 26;

// 'é' (U+00E9), the character in the locale's charset.
std::string Named(uint32_t code_point) {
  std::string utf8;
  term::AppendUtf8(code_point, &utf8);
  term::CharsetEncoder encoder(term::LocaleCharset());
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", unsigned(code_point));
  // A control character is named by its number alone, since printed between the quotes it could
  // act on the terminal.
  if (code_point < 32 || code_point == 127) return number;
  std::string named = "'";
  named += encoder.Encode(utf8);
  named += "' (";
  named += number;
  named += ')';
  return named;
}

}  // namespace

std::string MessageFromUtf8(std::string_view utf8, std::string* cp437) {
  cp437->clear();
  if (utf8.empty()) return "the message is empty (an empty line ends the data of data.dat)";
  term::Utf8Decoder decoder;
  size_t characters = 0;
  bool unfinished = false;
  for (char c : utf8) {
    uint32_t code_point = 0;
    const auto result = decoder.Feed(uint8_t(c), &code_point);
    // A byte in the middle of a character gives no code point yet: after C3 the character is
    // unfinished, and A9 completes it as U+00E9.
    unfinished = result == term::Utf8Decoder::Result::kNeedMore;
    if (unfinished) continue;
    if (result == term::Utf8Decoder::Result::kInvalid)
      return "the message is not valid in the locale's character set";
    ++characters;
    // Line breaks and Ctrl-Z are below 32 as well, so they must be tested before the general
    // control character check to get their own reasons.
    if (code_point == '\r' || code_point == '\n') return "the message holds a line break";
    if (code_point == kCtrlZ) return "the message holds Ctrl-Z, which ends the data of data.dat";
    if (code_point < 32) return "the message holds the control character " + Named(code_point);
    uint8_t byte = 0;
    if (!term::Cp437FromUnicode(code_point, &byte))
      return "the message holds " + Named(code_point) + ", which code page 437 lacks";
    // Code page 437 has pictures at its control bytes: the note U+266A is byte 13, which in a file
    // is a carriage return.
    if (byte < 32)
      return "the message holds " + Named(code_point) +
             ", which code page 437 has only as a control byte";
    *cp437 += char(byte);
  }
  if (unfinished) return "the message is not valid in the locale's character set";
  // Characters are counted, not UTF-8 bytes: 126 times "é" is 252 bytes and still fits. Each
  // character becomes one byte, so this also limits the stored length.
  if (characters > kMessageMax)
    return "the message is " + std::to_string(characters) + " characters long; at most " +
           std::to_string(kMessageMax);
  return "";
}

std::string MessageFromArgument(std::string_view argument, std::string* cp437) {
  const std::string charset = term::LocaleCharset();
  std::string utf8;
  term::CharsetDecoder decoder(charset);
  decoder.Decode(argument, &utf8);
  // The decoder drops bytes that are no character of the charset: a text that does not
  // come back the same held some.
  term::CharsetEncoder encoder(charset);
  if (encoder.Encode(utf8) != argument) {
    // MessageFromUtf8, which clears the result otherwise, is not reached on this path.
    cp437->clear();
    return "the message is not valid in the locale's character set (" + charset + ")";
  }
  return MessageFromUtf8(utf8, cp437);
}

}  // namespace editor
