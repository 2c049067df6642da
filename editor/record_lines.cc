/*
 * Puts a reminder's list line into a buffer or at the end of a string, and counts record numbers
 * directly as text, which spares the list a conversion for each record. Both ways of writing go
 * through PutListLine, which checks no bounds: its caller must provide the room.
 */
#include "editor/record_lines.h"

#include <charconv>
#include <cstring>

#include "shared/calendar.h"

namespace editor {
namespace {

// A month or a day in decimal: those of real dates from a table of two-digit forms.
char* PutNumber(int value, char* out) {
  if (value >= 0 && value < 10) {
    *out = char('0' + value);
    return out + 1;
  }
  if (value >= 10 && value < 100) {
    out[0] = char('0' + value / 10);
    out[1] = char('0' + value % 10);
    return out + 2;
  }
  // Only numbers below 0 or above 99 come this far, so the date is an impossible one.
  return std::to_chars(out, out + 8, value).ptr;  // an int16_t's at most "-32768"
}

}  // namespace

char* PutListLine(std::string_view number, int month, int day, std::string_view message,
                  const plain::PlainText& forms, char* out) {
  std::memcpy(out, number.data(), number.size());
  out += number.size();
  *out++ = '\t';
  out = PutNumber(month, out);
  *out++ = '/';
  out = PutNumber(day, out);
  *out++ = '\t';
  out = forms.Put(message, out);
  if (!IsPossibleDate(month, day)) {
    std::memcpy(out, kImpossibleMark.data(), kImpossibleMark.size());
    out += kImpossibleMark.size();
  }
  *out++ = '\n';
  return out;
}

void AppendListLine(size_t number, int month, int day, std::string_view message,
                    std::string* out) {
  static const plain::PlainText forms;
  char digits[24];
  const char* digits_end = std::to_chars(digits, digits + sizeof digits, number).ptr;
  const std::string_view text(digits, size_t(digits_end - digits));
  const size_t had = out->size();
  // Grown to the longest line, written in place, then cut to the end of what was put. The address
  // is taken after growing, which may move the string.
  out->resize(had + kLongestListLine);
  const char* end = PutListLine(text, month, day, message, forms, out->data() + had);
  out->resize(size_t(end - out->data()));
}

// Adds one as on paper: nines at the end become zeros and the digit before them goes up, 199 to
// 200. first_ moves left only when a digit is gained, as from 99 to 100.
void RecordNumber::Next() {
  size_t at = sizeof digits_;
  while (at > 0 && digits_[at - 1] == '9') digits_[--at] = '0';
  if (at == 0) return;  // past 20 digits: never, as no file holds so many records
  ++digits_[at - 1];
  if (at - 1 < first_) first_ = at - 1;
}

}  // namespace editor
