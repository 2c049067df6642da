// A reminder as `daymedit list` shows it: number, tab, month/day, tab, message in the
// locale's charset with control bytes in caret form, LF; an impossible date marked.
#ifndef EDITOR_RECORD_LINES_H_
#define EDITOR_RECORD_LINES_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "shared/plain_text.h"

namespace editor {

constexpr std::string_view kImpossibleMark = "\t(impossible date)";
// The longest line: a number, a month and a day of any size, 255 characters at their
// widest, the mark, LF.
constexpr size_t kLongestListLine =
    64 + 255 * plain::PlainText::kWidest + kImpossibleMark.size() + 1;

// Puts the line of a record numbered `number` (its decimal text) at out, which has room for
// kLongestListLine bytes; returns the end of what it put.
char* PutListLine(std::string_view number, int month, int day, std::string_view message,
                  const plain::PlainText& forms, char* out);
// Appends the line of a record to *out.
void AppendListLine(size_t number, int month, int day, std::string_view message,
                    std::string* out);

// The numbers of the records in file order, from 1, as decimal text.
class RecordNumber {
 public:
  std::string_view Text() const { return {digits_ + first_, sizeof digits_ - first_}; }
  void Next();

 private:
  char digits_[20] = {'0', '0', '0', '0', '0', '0', '0', '0', '0', '0',
                      '0', '0', '0', '0', '0', '0', '0', '0', '0', '1'};
  size_t first_ = sizeof digits_ - 1;
};

}  // namespace editor

#endif  // EDITOR_RECORD_LINES_H_
