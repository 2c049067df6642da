/*
 * Draws on a graphics screen and checks the bytes the views make of it by what a simulated
 * terminal shows after reading them. Most tests either paint the screen with a new view or keep
 * one view and one terminal through several frames. An incremental frame is right when its
 * terminal ends up equal to one painted from nothing. The simulated terminal also records input it
 * refuses, so the helpers check for an empty refusal after feeding it. The last test compares the
 * teletype's bytes directly.
 */
#include "host/bios/view/terminal_view_graphics.h"

#include <gtest/gtest.h>

#include "host/bios/screen/graphics_mode_for_test.h"
#include "host/bios/view/teletype_view.h"
#include "host/terminal/cp437.h"
#include "testing/test_terminal.h"

namespace {

// SGR parameters, as the test terminal records colours: blue is ANSI 4, so 40 + 4 as a background,
// and bright yellow is 90 + 3 as a foreground.
constexpr int kBlue = 44, kYellow = 93;
constexpr uint32_t kIdeographicSpace = 0x3000;

// Holds for the blank and 0x21..0x7E only: 'H' is 0x48, so 0xFF01 + 0x27 = 0xFF28.
uint32_t Fullwidth(char c) { return c == ' ' ? kIdeographicSpace : 0xFF01u + uint32_t(c - 0x21); }

class TerminalGraphicsViewTest : public testing::Test {
 protected:
  void SetUp() override {
    screen_.Start(bios::ModeForTest());
  }
  // The reminder screen as the display program draws it.
  void DrawReminder(std::string_view message) {
    // Entry 0 colours the background of every cell. The message's y of 100 falls in text row 100 /
    // 16 = 6, and at size 2 each character takes two columns.
    screen_.SetPaletteEntry(0, 1);
    screen_.DrawText(0, 100, message, 2, 14);
  }
  // The frame points at the live screen, so a view reads it as it stands when Update runs.
  bios::Frame Frame() const {
    return {.graphics = &screen_, .changed = screen_.changed(), .cursor_row = row_,
            .cursor_column = column_};
  }
  // One frame sent to the terminal.
  std::string Send(bios::TerminalGraphicsView& view, TestTerminal& terminal) {
    const std::string bytes = view.Update(Frame());
    screen_.TakeChanges();
    terminal.Feed(bytes);
    EXPECT_EQ(terminal.refusal(), "");
    return bytes;
  }
  // What a new view paints of the screen as it is now on a blank terminal.
  TestTerminal FreshPaint(int rows, int columns, bios::TerminalGraphicsView::Abilities a) {
    // A new view knows nothing of what its terminal shows, so every cell differs and is written.
    // The screen's changes are not taken here, which leaves them for the view under test.
    bios::TerminalGraphicsView view(rows, columns, a);
    TestTerminal terminal(rows, columns);
    terminal.Feed(view.Update(Frame()));
    EXPECT_EQ(terminal.refusal(), "");
    return terminal;
  }
  static void ExpectSame(const TestTerminal& a, const TestTerminal& b) {
    for (int r = 0; r < a.rows(); ++r) {
      ASSERT_EQ(a.Text(r), b.Text(r)) << "row " << r;
      for (int c = 0; c < a.columns(); ++c) {
        ASSERT_EQ(a.at(r, c).bg, b.at(r, c).bg) << r << "," << c;
        // A blank cell is written in whatever foreground is in force, which depends on the cells
        // sent before it, so only the foreground of visible characters can be compared.
        if (a.at(r, c).ch != ' ') {
          ASSERT_EQ(a.at(r, c).fg, b.at(r, c).fg) << r << "," << c;
        }
      }
    }
    EXPECT_EQ(a.row(), b.row());
    EXPECT_EQ(a.column(), b.column());
  }
  static void ExpectAllBlue(const TestTerminal& t) {
    for (int r = 0; r < t.rows(); ++r)
      for (int c = 0; c < t.columns(); ++c) {
        // The right half of a fullwidth character is never written itself; it counts as painted
        // through its left half.
        ASSERT_TRUE(t.at(r, c).written || t.at(r, c).pad) << r << "," << c;
        ASSERT_EQ(t.at(r, c).bg, kBlue) << r << "," << c;
      }
    EXPECT_EQ(t.refusal(), "");
  }

  bios::GraphicsScreen screen_;
  int row_ = 0, column_ = 0;
};

TEST_F(TerminalGraphicsViewTest, FirstFramePaintsEveryCellAndTheMessageAtItsRow) {
  DrawReminder("Hi there!");
  for (auto [rows, columns] : {std::pair{25, 80}, {30, 80}, {40, 100}, {60, 200}}) {
    SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(columns));
    TestTerminal t = FreshPaint(rows, columns, {});
    ExpectAllBlue(t);
    const std::string text = "Hi there!";
    for (size_t i = 0; i < text.size(); ++i) {
      const TestTerminal::Cell& cell = t.at(6, int(2 * i));
      EXPECT_EQ(cell.ch, Fullwidth(text[i])) << i;
      EXPECT_EQ(cell.fg, kYellow) << i;
      EXPECT_TRUE(t.at(6, int(2 * i + 1)).pad);
    }
    EXPECT_EQ(t.Text(5), "");
    EXPECT_EQ(t.Text(7), "");
    EXPECT_EQ(t.row(), 6);  // the hidden cursor rests on the message until a key is echoed
    EXPECT_EQ(t.column(), 0);
  }
}

TEST_F(TerminalGraphicsViewTest, WithoutFullwidthFormsEachCharacterIsFollowedByABlank) {
  // The last byte is é in code page 437. It has no fullwidth form and, as the tenth character,
  // stands in column 18.
  DrawReminder("Hi there!\x82");
  TestTerminal t = FreshPaint(25, 80, {true, false});
  ExpectAllBlue(t);
  EXPECT_EQ(t.Text(6), "H i   t h e r e ! \u00e9");
  for (int c = 0; c < 20; c += 2) {
    EXPECT_EQ(t.at(6, c).fg, kYellow) << c;
    EXPECT_FALSE(t.at(6, c + 1).pad) << c;
  }
}

TEST_F(TerminalGraphicsViewTest, EveryByteShowsAsAGlyphNeverAsAControl) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  screen_.DrawText(0, 0, all.substr(0, 40), 2, 14);
  screen_.DrawText(0, 16, all.substr(40, 40), 1, 14);
  for (int b = 0; b < 256; ++b) screen_.DrawBiosChar(2 + b / 80, b % 80, uint8_t(b), 7);
  for (bool color : {true, false})
    for (bool fullwidth : {true, false}) {
      TestTerminal t = FreshPaint(30, 80, {color, fullwidth});
      EXPECT_EQ(t.refusal(), "");
      // Byte 0 is left out because the view draws it as a plain space instead of looking it up.
      for (int b = 1; b < 256; ++b)
        ASSERT_EQ(t.at(2 + b / 80, b % 80).ch, term::Cp437ToUnicode(uint8_t(b))) << b;
    }
}

TEST_F(TerminalGraphicsViewTest, EachFrameSendsOnlyWhatChangedAndEndsEqualToAFullPaint) {
  DrawReminder("Remember the milk");
  bios::TerminalGraphicsView view(25, 80, {});
  TestTerminal t(25, 80);
  const size_t full = Send(view, t).size();
  EXPECT_EQ(view.Update(Frame()), "");  // nothing changed: nothing sent
  EXPECT_EQ(std::pair(t.row(), t.column()), std::pair(6, 0));  // on the message
  // An echo of one key: that cell and the cursor, which goes on with the echo from now.
  screen_.DrawBiosChar(0, 0, 'k', 7);
  column_ = 1;
  const std::string echo = Send(view, t);
  // Writing 'k' in column 0 already leaves the cursor in column 1, where the text cursor stands,
  // so no second move is sent.
  EXPECT_LT(echo.size(), 30u) << echo;
  EXPECT_EQ(std::pair(t.row(), t.column()), std::pair(0, 1));
  ExpectSame(t, FreshPaint(25, 80, {}));
  // Backspace over it, then changes that cut fullwidth characters in half.
  column_ = 0;
  screen_.DrawBiosChar(0, 0, ' ', 7);
  Send(view, t);
  ExpectSame(t, FreshPaint(25, 80, {}));
  screen_.DrawBiosChar(6, 1, 'x', 14);   // right half of R
  // Pixel 24 is column 3 and y 96 is row 6, so the two letters take columns 3 to 6, which also
  // cuts off the left half of the e in columns 6 and 7.
  screen_.DrawText(24, 96, "ZZ", 2, 10);  // from the right half of e over m
  Send(view, t);
  ExpectSame(t, FreshPaint(25, 80, {}));
  // A new background colours every cell again, still less than a first frame.
  screen_.SetPaletteEntry(0, 4);
  const size_t recolour = Send(view, t).size();
  ExpectSame(t, FreshPaint(25, 80, {}));
  EXPECT_LE(recolour, full + 16);
  EXPECT_EQ(t.refusal(), "");
}

TEST_F(TerminalGraphicsViewTest, AFrameIsAboutTheSizeOfAnEveryCellRepaint) {
  // An every-cell repaint: each row placed, the colours set once, every cell written.
  DrawReminder("Today is the day: daymind works!");
  for (auto [rows, columns] : {std::pair{25, 80}, {60, 200}}) {
    bios::TerminalGraphicsView view(rows, columns, {});
    const std::string bytes = view.Update(Frame());
    size_t floor = size_t(rows * columns) + 32 * 2 + 20;  // fullwidth: 3 bytes for 2 cells
    // A row's last column leaves the cursor position unknown, so each following row starts with a
    // move: the row's digits and five other bytes. For 25 x 80 the sum is 2000 + 84 + 48 + 112 =
    // 2244, and the limit 2468.
    for (int r = 2; r <= rows; ++r) floor += std::to_string(r).size() + 5;
    EXPECT_LE(bytes.size(), floor * 11 / 10) << rows << "x" << columns;
  }
}

TEST_F(TerminalGraphicsViewTest, AResizePaintsTheWholeNewArea) {
  DrawReminder("Resize me");
  bios::TerminalGraphicsView view(25, 80, {});
  TestTerminal small(25, 80);
  Send(view, small);
  view.Resize(40, 120);
  // The larger terminal starts blank, so a cell the view wrongly took as already shown would be
  // found unwritten.
  TestTerminal large(40, 120);
  Send(view, large);
  ExpectAllBlue(large);
  EXPECT_EQ(large.at(6, 0).ch, Fullwidth('R'));
}

TEST_F(TerminalGraphicsViewTest, FewerRowsThanTheMessagesRowStillShowTheMessage) {
  DrawReminder("Low");
  screen_.DrawBiosChar(0, 0, 'a', 7);  // the echo on the top row
  column_ = 1;
  // Empty rows go first, from the bottom up: with 5 rows, screen rows 0, 1, 2, 3 and 6 stay, so
  // the message lands on row 4. With one row both remaining rows hold text, and the upper one, the
  // echo, is dropped (-1).
  struct Case {
    int rows, message_row, echo_row;
  } cases[] = {{30, 6, 0}, {7, 6, 0}, {5, 4, 0}, {2, 1, 0}, {1, 0, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rows);
    TestTerminal t = FreshPaint(c.rows, 80, {});
    ExpectAllBlue(t);
    EXPECT_EQ(t.at(c.message_row, 0).ch, Fullwidth('L'));
    if (c.echo_row >= 0) {
      EXPECT_EQ(t.at(c.echo_row, 0).ch, uint32_t{'a'});
      EXPECT_EQ(t.row(), c.echo_row);
    }
  }
}

TEST_F(TerminalGraphicsViewTest, ViewKeepsToTheTerminalsWidth) {
  screen_.DrawText(0, 100, std::string(45, 'X'), 2, 14);  // runs past the screen's right edge
  screen_.DrawText(8, 200, "YY", 2, 14);                  // columns 1-2 and 3-4
  for (int columns : {80, 79, 4}) {
    SCOPED_TRACE(columns);
    TestTerminal t = FreshPaint(30, columns, {});
    EXPECT_EQ(t.refusal(), "");  // a glyph past the last column is refused
    for (int c = 0; c + 1 < columns && c < 80; c += 2) EXPECT_EQ(t.at(6, c).ch, Fullwidth('X')) << c;
    // With 79 columns the X starting in column 78 has no room for its right half, so that cell
    // stays blank.
    if (columns % 2) {
      EXPECT_EQ(t.at(6, columns - 1).ch, uint32_t{' '});
    }
    if (columns == 4) {
      EXPECT_EQ(t.at(12, 3).ch, uint32_t{' '});  // Y's right half is cut off
    }
  }
}

TEST_F(TerminalGraphicsViewTest, MonochromeSendsNoColour) {
  DrawReminder("Hello");
  bios::TerminalGraphicsView view(25, 80, {false, true});
  const std::string bytes = view.Update(Frame());
  // Skips the parameters of each escape sequence to its final byte; 'm' would make it a colour
  // sequence.
  for (size_t i = bytes.find("\x1b["); i != std::string::npos; i = bytes.find("\x1b[", i + 1))
    EXPECT_NE(bytes[bytes.find_first_not_of("0123456789;", i + 2)], 'm') << "a colour at " << i;
  TestTerminal t(25, 80);
  t.Feed(bytes);
  EXPECT_EQ(t.at(6, 0).ch, Fullwidth('H'));
  EXPECT_EQ(t.at(6, 0).fg, -1);
  EXPECT_EQ(t.at(0, 0).bg, -1);
  EXPECT_EQ(t.refusal(), "");
}

TEST_F(TerminalGraphicsViewTest, TeletypeWritesTheMessageAsALineAndTheEchoAsTyped) {
  DrawReminder("Call\b\r\n\x1b home");  // control codes in a message are glyphs
  bios::TeletypeView teletype;
  const std::string first = teletype.Update(Frame());
  EXPECT_EQ(first, "Call\u25d8\u266a\u25d9\u2190 home\r\n");
  // The teletype keeps its own place in what was drawn, so the message is not written again below.
  screen_.TakeChanges();
  // Both keys are drawn in the same cell, yet both are written: the teletype follows the order of
  // drawing, not the position.
  for (uint8_t ch : {uint8_t('o'), uint8_t('k')}) screen_.DrawBiosChar(0, 0, ch, 7);
  screen_.NoteControl('\b');
  screen_.DrawBiosChar(0, 1, ' ', 7);
  screen_.NoteControl('\b');
  screen_.NoteControl('\r');
  screen_.NoteControl('\n');
  bios::Frame frame = Frame();
  // The beep is a flag of the frame without a place among the characters, so its BEL comes after
  // all the text.
  frame.beep = true;
  EXPECT_EQ(teletype.Update(frame), "ok\b \b\r\n\a");
}

}  // namespace
