/*
 * Sorts the entries of an import into records and counts of what was passed over. AddText tests
 * for text, then length, then a code page 437 form, and an entry is counted under the first test
 * it fails.
 */
#include "editor/found_dates.h"

#include "editor/message_argument.h"

namespace editor {

const char* SkipReason(Skip skip) {
  switch (skip) {
    case Skip::kNotYearly:
      return "not yearly";
    case Skip::kNoCp437Form:
      return "no code page 437 form";
    case Skip::kTooLong:
      return "too long";
    case Skip::kNoDate:
      return "no date";
    case Skip::kNoText:
      return "no text";
  }
  return "";
}

void FoundDates::Add(std::string message, int month, int day) {
  records.push_back({std::move(message), int16_t(month), int16_t(day)});
}

void FoundDates::AddText(std::string_view utf8, int month, int day) {
  std::string text;
  size_t characters = 0;
  for (char c : utf8) {
    text += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
    // UTF-8 continuation bytes are not counted, so the limit is in characters: a two-byte letter
    // counts once.
    if ((uint8_t(c) & 0xC0) != 0x80) ++characters;
  }
  if (text.find_first_not_of(' ') == std::string::npos) return Pass(Skip::kNoText);
  if (characters > kMessageMax) return Pass(Skip::kTooLong);
  std::string message;
  // An empty result from MessageFromUtf8 means that the conversion worked.
  if (!MessageFromUtf8(text, &message).empty()) return Pass(Skip::kNoCp437Form);
  Add(std::move(message), month, day);
}

}  // namespace editor
