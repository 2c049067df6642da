#include "host/bios/screen/text_screen.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Row(const bios::TextScreen& s, int row) {
  std::string text;
  for (int c = 0; c < s.columns(); ++c) text += char(s.At(row, c).ch);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

void Type(bios::TextScreen& s, const std::string& bytes, uint8_t attribute = 7) {
  for (char b : bytes) s.Teletype(static_cast<uint8_t>(b), attribute);
}

TEST(TextScreen, FullRowAndLineEndLeaveAnEmptyRow) {
  bios::TextScreen s(5, 10);
  Type(s, "0123456789\r\nnext");
  EXPECT_EQ(Row(s, 0), "0123456789");
  EXPECT_EQ(Row(s, 1), "");
  EXPECT_EQ(Row(s, 2), "next");
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_column(), 4);
}

TEST(TextScreen, ControlsMoveTheCursorAndOtherBytesAreGlyphs) {
  bios::TextScreen s(5, 10);
  Type(s, std::string("ab\bX\x1b\x00\x1a", 7));
  EXPECT_EQ(Row(s, 0), std::string("aX\x1b\x00\x1a", 5));
  Type(s, "\rZ");  // CR to the first column
  EXPECT_EQ(Row(s, 0), std::string("ZX\x1b\x00\x1a", 5));
  Type(s, "\n");  // LF one row down, column kept
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_column(), 1);
  Type(s, "\r\b\b");  // BS stops at the first column
  EXPECT_EQ(s.cursor_column(), 0);
  EXPECT_TRUE(s.Teletype(7, 7));  // BEL beeps, writes nothing
  EXPECT_EQ(Row(s, 1), "");
}

TEST(TextScreen, ScrollsAtTheBottomWithTheNewLineInTheAttribute) {
  bios::TextScreen s(3, 4);
  Type(s, "a\r\nb\r\nc\r\nd", 0x1E);
  EXPECT_EQ(s.TakeScrolls(), 1);
  EXPECT_EQ(s.TakeScrolls(), 0);
  EXPECT_EQ(Row(s, 0), "b");
  EXPECT_EQ(Row(s, 2), "d");
  EXPECT_EQ(s.At(2, 3).attribute, 0x1E);
  // The last cell of the bottom row scrolls at once: the cursor never stands past the edge.
  Type(s, "efg");
  EXPECT_EQ(s.TakeScrolls(), 1);
  EXPECT_EQ(Row(s, 1), "defg");
  EXPECT_EQ(s.cursor_row(), 2);
  EXPECT_EQ(s.cursor_column(), 0);
}

TEST(TextScreen, ClearBlanksInTheAttributeAndHomesTheCursor) {
  bios::TextScreen s(3, 4);
  Type(s, "abc\r\nd");
  s.Clear(0x17);
  EXPECT_EQ(Row(s, 0), "");
  EXPECT_EQ(s.At(1, 3), (bios::Cell{' ', 0x17}));
  EXPECT_EQ(s.cursor_row(), 0);
  EXPECT_EQ(s.cursor_column(), 0);
}

TEST(TextScreen, ResizeKeepsWhatFitsAndBringsTheCursorInside) {
  bios::TextScreen s(3, 6);
  Type(s, "abcde\r\nghij", 0x1E);
  s.Resize(5, 4);
  EXPECT_EQ(Row(s, 0), "abcd");
  EXPECT_EQ(Row(s, 1), "ghij");
  EXPECT_EQ(Row(s, 4), "");
  EXPECT_EQ(s.At(1, 3).attribute, 0x1E);
  EXPECT_EQ(s.cursor_row(), 1);
  EXPECT_EQ(s.cursor_column(), 3);  // was 4, past the new last column
  s.Resize(1, 10);
  EXPECT_EQ(Row(s, 0), "abcd");
  EXPECT_EQ(s.cursor_row(), 0);
  Type(s, "\r\nz");  // the bottom row scrolls as before
  EXPECT_EQ(Row(s, 0), "z");
}

}  // namespace
