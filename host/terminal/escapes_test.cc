/*
 * Pins the bytes the escape builders append and what the report parser finds, across the shift
 * between 0-based and 1-based positions.
 */
#include "host/terminal/escapes.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(Escapes, SequencesCountFromOne) {
  std::string out;
  term::AppendMoveTo(0, 0, &out);
  term::AppendMoveTo(24, 79, &out);
  term::AppendSgr("0;33;44", &out);
  term::AppendDefaultColors(&out);
  term::AppendClearScreen(&out);
  // Clearing homes the cursor first, since ESC [2J erases without moving it.
  EXPECT_EQ(out, "\x1b[1;1H\x1b[25;80H\x1b[0;33;44m\x1b[0m\x1b[H\x1b[2J");
}

TEST(Escapes, CursorReportFoundAmongTypedBytes) {
  struct Case {
    std::string bytes;
    bool found;
    int row, column;
    size_t start, end;
  };
  // Offsets are in bytes, end one past the R: after "ab", an 8-byte report spans 2 to 10.
  const Case cases[] = {
      {"\x1b[1;1R", true, 0, 0, 0, 6},
      {"ab\x1b[12;40Rcd", true, 11, 39, 2, 10},
      {"\x1b[A\x1b[3;4R", true, 2, 3, 3, 9},  // an arrow key before the report
      {"\x1b[3;4", false, 0, 0, 0, 0},        // not complete yet
      {"\x1b[;4R", false, 0, 0, 0, 0},
      {"\x1b[0;0R", false, 0, 0, 0, 0},
      {"\x1b[123456;1R", false, 0, 0, 0, 0},  // too long to be a report
      {"plain", false, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    int row = -1, column = -1;
    size_t start = 0, end = 0;
    ASSERT_EQ(term::FindCursorReport(c.bytes, &row, &column, &start, &end), c.found) << c.bytes;
    // On a miss only the result counts; the zeros in the table are not compared.
    if (!c.found) continue;
    EXPECT_EQ(row, c.row);
    EXPECT_EQ(column, c.column);
    EXPECT_EQ(start, c.start);
    EXPECT_EQ(end, c.end);
  }
}

}  // namespace
