#include "host/bios/view/terminal_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/bios/view/terminal_view_colors.h"
#include "host/terminal/cp437.h"
#include "testing/test_terminal.h"

namespace {

// The colours an attribute should show in, as the test terminal records them.
std::pair<int, int> ColorsOf(uint8_t attribute, bool color) {
  TestTerminal t(1, 1);
  t.Feed("\x1b[" + bios::SgrFor(attribute, color) + "mx");
  EXPECT_EQ(t.refusal(), "") << int(attribute);
  return {t.at(0, 0).fg, t.at(0, 0).bg};
}

void Type(bios::TextScreen& s, const std::string& bytes, uint8_t attribute = 7) {
  for (char b : bytes) s.Teletype(static_cast<uint8_t>(b), attribute);
}

// The terminal shows exactly the screen, glyph for glyph and colour for colour.
void ExpectShows(const TestTerminal& t, const bios::TextScreen& s, bool color) {
  for (int r = 0; r < s.rows(); ++r)
    for (int c = 0; c < s.columns(); ++c) {
      EXPECT_EQ(t.at(r, c).ch, term::Cp437ToUnicode(s.At(r, c).ch)) << r << "," << c;
      EXPECT_EQ(std::pair(t.at(r, c).fg, t.at(r, c).bg), ColorsOf(s.At(r, c).attribute, color))
          << r << "," << c;
    }
  EXPECT_EQ(t.row(), s.cursor_row());
  EXPECT_EQ(t.column(), s.cursor_column());
  EXPECT_EQ(t.refusal(), "");
}

TEST(TerminalView, AttributesMapOntoAnsiColours) {
  struct Case {
    uint8_t attribute;
    bool color;
    const char* sgr;
  };
  const Case cases[] = {{0x07, true, "0"},         {0x1E, true, "0;93;44"}, {0x4F, true, "0;97;41"},
                        {0x02, true, "0;32;40"},   {0x70, true, "0;30;47"}, {0x16, true, "0;33;44"},
                        {0x1E, false, "0"}};
  for (const Case& c : cases) EXPECT_EQ(bios::SgrFor(c.attribute, c.color), c.sgr) << int(c.attribute);
}

TEST(TerminalView, UpdatesKeepTheTerminalEqualToTheScreen) {
  const int rows = 4, columns = 6;
  bios::TextScreen s(rows, columns);
  bios::TerminalView view(rows, columns, true);
  TestTerminal t(rows, columns);
  // Full last column (the terminal's deferred wrap must not matter), colours, controls as glyphs.
  Type(s, "abcdef\r\n");
  Type(s, "\x1b[2J\x82", 0x1E);
  t.Feed(view.Update(s, s.TakeScrolls(), false));
  ExpectShows(t, s, true);
  EXPECT_EQ(t.at(1, 0).ch, uint32_t{' '});        // the full row left an empty one
  EXPECT_EQ(t.at(2, 0).ch, 0x2190u);  // ESC shows as its glyph
  // Scrolling twice moves what the terminal shows along with the screen.
  Type(s, "\r\n1\r\n2\r\n3\a", 0x07);
  int scrolls = s.TakeScrolls();
  EXPECT_EQ(scrolls, 2);
  std::string bytes = view.Update(s, scrolls, true);
  t.Feed(bytes);
  ExpectShows(t, s, true);
  EXPECT_EQ(t.beeps(), 1);
  // Nothing changed: only the cursor is placed again, or nothing at all.
  EXPECT_LE(view.Update(s, 0, false).size(), 12u);
  // After another picture was shown, everything is painted anew, in colours set anew: that
  // picture leaves its own background in force.
  t.Feed("\x1b[H\x1b[0;44mXXXXXX");
  view.Invalidate();
  t.Feed(view.Update(s, 0, false));
  ExpectShows(t, s, true);
}

TEST(TerminalView, WhatStoodThereBeforeIsLeftUntilWrittenOver) {
  bios::TextScreen s(3, 10);
  bios::TerminalView view(3, 10, true);
  TestTerminal t(3, 10);
  t.Feed("$ prompt");
  s.SetCursor(1, 0);
  Type(s, "out\r\n");
  t.Feed(view.Update(s, s.TakeScrolls(), false));
  EXPECT_EQ(t.at(0, 0).ch, uint32_t{'$'});
  EXPECT_EQ(t.at(1, 0).ch, uint32_t{'o'});
  EXPECT_EQ(t.row(), 2);
  EXPECT_EQ(t.refusal(), "");
}

}  // namespace
