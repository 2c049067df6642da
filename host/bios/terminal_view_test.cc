#include "host/bios/terminal_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/terminal/cp437.h"

namespace {

// A small terminal: CUP, SGR, erase display, CR, LF with scrolling, deferred wrap.
struct Terminal {
  struct Cell {
    std::string glyph = " ";
    std::string sgr = "0";
  };
  int rows, columns, row = 0, column = 0;
  bool wrap_pending = false;
  std::string sgr = "0";
  std::vector<std::vector<Cell>> cells;
  int beeps = 0;
  bool stray = false;

  Terminal(int r, int c) : rows(r), columns(c), cells(r, std::vector<Cell>(c)) {}

  void LineFeed() {
    if (row < rows - 1) ++row;
    else {
      cells.erase(cells.begin());
      cells.push_back(std::vector<Cell>(columns));
    }
  }
  void Feed(const std::string& bytes) {
    for (size_t i = 0; i < bytes.size();) {
      unsigned char b = bytes[i];
      if (b == 0x1b && bytes[i + 1] == '[') {
        size_t j = i + 2;
        while (j < bytes.size() && (isdigit(bytes[j]) || bytes[j] == ';')) ++j;
        std::string params = bytes.substr(i + 2, j - i - 2);
        char final = bytes[j];
        if (final == 'H') {
          int r = 1, c = 1;
          sscanf(params.c_str(), "%d;%d", &r, &c);
          row = r - 1, column = c - 1, wrap_pending = false;
        } else if (final == 'm') {
          sgr = params;
        } else if (final == 'J' && params == "2") {
          for (auto& line : cells) line.assign(columns, Cell{});
        } else {
          stray = true;
        }
        i = j + 1;
        continue;
      }
      ++i;
      if (b == '\n') { LineFeed(); continue; }
      if (b == '\r') { column = 0; wrap_pending = false; continue; }
      if (b == '\a') { ++beeps; continue; }
      if (b < 0x20) { stray = true; continue; }
      std::string glyph(1, char(b));
      while (i < bytes.size() && (bytes[i] & 0xC0) == 0x80) glyph += bytes[i++];
      if (wrap_pending) { column = 0; LineFeed(); wrap_pending = false; }
      cells[row][column] = Cell{glyph, sgr};
      if (column == columns - 1) wrap_pending = true;
      else ++column;
    }
  }
};

void Type(bios::TextScreen& s, const std::string& bytes, uint8_t attribute = 7) {
  for (unsigned char b : bytes) s.Teletype(b, attribute);
}

// The terminal shows exactly the screen, glyph for glyph and colour for colour.
void ExpectShows(const Terminal& t, const bios::TextScreen& s, bool color) {
  for (int r = 0; r < s.rows(); ++r)
    for (int c = 0; c < s.columns(); ++c) {
      EXPECT_EQ(t.cells[r][c].glyph, cp437::ToUtf8(s.At(r, c).ch)) << r << "," << c;
      EXPECT_EQ(t.cells[r][c].sgr, bios::SgrFor(s.At(r, c).attribute, color)) << r << "," << c;
    }
  EXPECT_EQ(t.row, s.cursor_row());
  EXPECT_EQ(t.column, s.cursor_column());
  EXPECT_FALSE(t.stray);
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
  Terminal t(rows, columns);
  // Full last column (the terminal's deferred wrap must not matter), colours, controls as glyphs.
  Type(s, "abcdef\r\n");
  Type(s, "\x1b[2J\x82", 0x1E);
  t.Feed(view.Update(s, s.TakeScrolls(), false));
  ExpectShows(t, s, true);
  EXPECT_EQ(t.cells[1][0].glyph, " ");        // the full row left an empty one
  EXPECT_EQ(t.cells[2][0].glyph, "\u2190");  // ESC shows as its glyph
  // Scrolling twice moves what the terminal shows along with the screen.
  Type(s, "\r\n1\r\n2\r\n3\a", 0x07);
  int scrolls = s.TakeScrolls();
  EXPECT_EQ(scrolls, 2);
  std::string bytes = view.Update(s, scrolls, true);
  t.Feed(bytes);
  ExpectShows(t, s, true);
  EXPECT_EQ(t.beeps, 1);
  // Nothing changed: only the cursor is placed again, or nothing at all.
  EXPECT_LE(view.Update(s, 0, false).size(), 12u);
  // After another picture was shown, everything is painted anew.
  t.Feed("\x1b[H\x1b[0;44mXXXXXX");
  view.Invalidate();
  t.Feed(view.Update(s, 0, false));
  ExpectShows(t, s, true);
}

TEST(TerminalView, WhatStoodThereBeforeIsLeftUntilWrittenOver) {
  bios::TextScreen s(3, 10);
  bios::TerminalView view(3, 10, true);
  Terminal t(3, 10);
  t.Feed("$ prompt");
  s.SetCursor(1, 0);
  Type(s, "out\r\n");
  t.Feed(view.Update(s, s.TakeScrolls(), false));
  EXPECT_EQ(t.cells[0][0].glyph, "$");
  EXPECT_EQ(t.cells[1][0].glyph, "o");
  EXPECT_EQ(t.row, 2);
}

}  // namespace
