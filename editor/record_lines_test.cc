// The list line: every kind of number and date put as the list shows it, and the record
// numbers counted in text as std::to_string writes them.
#include "editor/record_lines.h"

#include <string>

#include <gtest/gtest.h>

namespace editor {
namespace {

TEST(RecordLinesTest, NumbersCountInDecimalAcrossEveryCarry) {
  RecordNumber number;
  for (size_t n = 1; n <= 1000001; ++n) {
    ASSERT_EQ(number.Text(), std::to_string(n));
    number.Next();
  }
}

TEST(RecordLinesTest, LinesOfEveryKindOfDate) {
  const plain::PlainText forms("UTF-8");
  struct Case {
    size_t number;
    int month, day;
    std::string message, line;
  } cases[] = {
      {1, 3, 9, "dentist", "1\t3/9\tdentist\n"},
      {10, 12, 31, "year end", "10\t12/31\tyear end\n"},
      {7, 2, 29, "leap", "7\t2/29\tleap\n"},
      {8, 2, 30, "feb", "8\t2/30\tfeb\t(impossible date)\n"},
      {9, 0, 0, "x", "9\t0/0\tx\t(impossible date)\n"},
      {99, 100, 5, "x", "99\t100/5\tx\t(impossible date)\n"},
      {100, -32768, 32767, "x", "100\t-32768/32767\tx\t(impossible date)\n"},
      {5, 1, 1, "esc\x1b" "bell\x07\x7f", "5\t1/1\tesc^[bell^G^?\n"},
      {6, 1, 1, "\x81" "ber", "6\t1/1\t\xc3\xbc" "ber\n"},
  };
  for (const Case& c : cases) {
    std::string line(kLongestListLine, '\0');
    const std::string number = std::to_string(c.number);
    const char* end = PutListLine(number, c.month, c.day, c.message, forms, line.data());
    line.resize(size_t(end - line.data()));
    EXPECT_EQ(line, c.line) << c.number;
  }
  // Appended to what a string holds, in the locale's charset (plain ASCII here).
  std::string text = "before\n";
  AppendListLine(123, 2, 30, "feb", &text);
  EXPECT_EQ(text, "before\n123\t2/30\tfeb\t(impossible date)\n");
}

TEST(RecordLinesTest, TheWidestLineFitsItsRoom) {
  const plain::PlainText forms("UTF-8");
  // 255 characters of the widest form, with the longest number and an impossible date.
  std::string widest;
  for (int byte = 0; byte < 256; ++byte) {
    const std::string form = forms.Convert(std::string(1, char(byte)));
    if (form.size() > widest.size()) widest = std::string(1, char(byte));
  }
  const std::string message(255, widest[0]);
  std::string room(kLongestListLine + 64, '#');
  const char* end =
      PutListLine("18446744073709551615", -32768, -32768, message, forms, room.data());
  EXPECT_LE(size_t(end - room.data()), kLongestListLine);
  EXPECT_EQ(end[-1], '\n');
  EXPECT_EQ(room.substr(kLongestListLine), std::string(64, '#'));
}

}  // namespace
}  // namespace editor
