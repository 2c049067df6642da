// The graphics screen's terminal views: text of any bytes drawn in 8 x 8 (times a size) and
// by the character service, palette changes, clears, frames with the cursor and BEL, on
// terminals of every size, colour and fullwidth ability. Each frame is played on a small
// terminal that takes only the program's own sequences and glyphs. Where the terminal has
// a row for every screen row, it must then show the picture's text cells: every cell on
// the background colour, each character in its colour, 16 x 16 text as a fullwidth form
// (two cells) or as the character and a blank cell, and the cursor where the echo goes on
// (on the first 16 x 16 character until something is echoed).
// The same frames go to the teletype view, which may send no escape sequence at all.
//
// Input: mode and terminal (see below), then operations (see the switch).
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "host/bios/screen/graphics_screen.h"
#include "host/bios/view/terminal_view_colors.h"
#include "host/bios/view/terminal_view_graphics.h"
#include "host/bios/view/teletype_view.h"
#include "host/bios/view/view.h"
#include "host/terminal/cp437.h"
#include "testing/test_terminal.h"

namespace {

using bios::TextCell;

void Fail(const std::string& what) {
  fprintf(stderr, "graphics view: %s\n", what.c_str());
  abort();
}

uint32_t Fullwidth(uint8_t ch) { return ch == ' ' || ch == 0 ? 0x3000 : 0xFF01u + (ch - 0x21u); }
bool HasFullwidth(uint8_t ch) { return (ch >= 0x20 && ch < 0x7F) || ch == 0; }
uint32_t Narrow(uint8_t ch) { return ch == 0 ? ' ' : term::Cp437ToUnicode(ch); }

struct Terminal {
  int rows, columns;
  bios::TerminalGraphicsView::Abilities abilities;
};

void CheckCell(const TestTerminal::Cell& shown, uint32_t glyph, int fg, int bg, bool color,
               int row, int column) {
  const std::string where = " at " + std::to_string(row) + "," + std::to_string(column);
  if (shown.pad || shown.ch != glyph) Fail("another glyph" + where);
  if (color && shown.bg != bg) Fail("another background" + where);
  if (color && glyph != ' ' && shown.fg != fg) Fail("another colour of text" + where);
  if (!color && (shown.fg != -1 || shown.bg != -1)) Fail("a colour on a terminal without colours" + where);
}

void Check(const bios::GraphicsScreen& screen, const TestTerminal& terminal,
           const Terminal& t, int cursor_row, int cursor_column) {
  const bool color = t.abilities.color;
  const int bg = bios::AnsiBackground(bios::NearestAnsiColor(screen.PaletteRgb(0)));
  auto fg_of = [&](uint8_t index) { return bios::AnsiForeground(bios::NearestAnsiColor(screen.PaletteRgb(index))); };
  bios::ScreenCells cells;  // the text on the screen, taken from what was drawn
  cells.Apply(screen);
  for (int r = 0; r < t.rows; ++r) {
    for (int c = 0; c < t.columns; ++c) {
      const TextCell cell = cells.At(r, c);  // empty outside the grid
      const TestTerminal::Cell& shown = terminal.at(r, c);
      if (cell.kind == TextCell::Kind::kNarrow) {
        CheckCell(shown, Narrow(cell.ch), fg_of(cell.color), bg, color, r, c);
      } else if (cell.kind == TextCell::Kind::kWide && c + 1 < t.columns) {
        if (t.abilities.fullwidth && HasFullwidth(cell.ch)) {
          CheckCell(shown, Fullwidth(cell.ch), fg_of(cell.color), bg, color, r, c);
          const TestTerminal::Cell& right = terminal.at(r, c + 1);
          if (!right.pad || (color && right.bg != bg)) Fail("a fullwidth glyph without its right half");
        } else {
          CheckCell(shown, Narrow(cell.ch), fg_of(cell.color), bg, color, r, c);
          CheckCell(terminal.at(r, c + 1), ' ', 0, bg, color, r, c + 1);
        }
        ++c;
      } else if (cell.kind == TextCell::Kind::kWidePad && c == 0) {
        Fail("the right half of a wide character in the first column");
      } else {
        CheckCell(shown, ' ', 0, bg, color, r, c);  // empty, or half a wide one cut at the edge
      }
    }
  }
  int want_row = std::clamp(cursor_row, 0, std::max(screen.rows() - 1, 0));
  int want_column = std::clamp(cursor_column, 0, t.columns - 1);
  // Until something is echoed it rests on the first large character, for a screen reader.
  if (cursor_row == 0 && cursor_column == 0 && cells.At(0, 0).kind == TextCell::Kind::kEmpty) {
    bool found = false;
    for (int r = 0; r < t.rows && !found; ++r)
      for (int c = 0; c < t.columns && !found; ++c)
        if (cells.At(r, c).kind == TextCell::Kind::kWide) {
          want_row = r;
          want_column = c;
          found = true;
        }
  }
  if (terminal.pending_wrap() || terminal.row() != want_row || terminal.column() != want_column)
    Fail("the terminal's cursor is not where the echo goes on, nor on the message before it");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static uint8_t font8x8[256 * 8], font8x16[256 * 16];
  static const bool fonts_made = [] {
    for (size_t i = 0; i < sizeof font8x8; ++i) font8x8[i] = static_cast<uint8_t>(i * 37 + 11);
    for (size_t i = 0; i < sizeof font8x16; ++i) font8x16[i] = static_cast<uint8_t>(i * 53 + 5);
    return true;
  }();
  (void)fonts_made;

  Input in(data, size);
  bios::GraphicsMode mode;
  mode.width = 1 + (in.Next() | (in.Next() & 1) << 8) % 640;
  mode.height = 1 + in.Next() % 480;
  static constexpr int kColors[] = {2, 4, 16};
  mode.colors = kColors[in.Next() % 3];
  for (size_t i = 0; i < 16; ++i) mode.palette[i] = static_cast<uint8_t>((i * 5 + 1) % 64);
  mode.font8x8 = font8x8;
  mode.font8x16 = font8x16;
  bios::GraphicsScreen screen;
  screen.Start(mode);

  const uint8_t shape = in.Next();
  Terminal t;
  t.rows = std::max(1, screen.rows() + (shape & 3) - 1);
  t.columns = std::max(1, screen.columns() + ((shape >> 2) & 3) - 1);
  t.abilities.color = shape & 16;
  t.abilities.fullwidth = shape & 32;
  bios::TerminalGraphicsView view(t.rows, t.columns, t.abilities);
  TestTerminal terminal(t.rows, t.columns);
  terminal.Scramble(t.abilities.color);  // it showed the text console before
  TestTerminal teletype(25, 80);
  bios::TeletypeView teletype_view;

  auto frame = [&](int cursor_row, int cursor_column, bool beep) {
    bios::Frame f;
    f.graphics = &screen;
    f.changed = screen.changed();
    f.cursor_row = cursor_row;
    f.cursor_column = cursor_column;
    f.beep = beep;
    std::string why;
    if (!terminal.Play(view.Update(f), false, &why)) Fail(why);
    if (!teletype.Play(teletype_view.Update(f), true, &why)) Fail("teletype: " + why);
    screen.TakeChanges();
    // With a row for every screen row, the terminal shows the whole grid.
    if (t.rows >= screen.rows()) Check(screen, terminal, t, cursor_row, cursor_column);
  };

  while (!in.empty()) {
    const uint8_t op = in.Next();
    switch (op % 8) {
      case 0: {  // text of any bytes, in 8 x 8 cells times a size
        const int x = in.Next() * 3 - 40, y = in.Next() * 2 - 20;
        const int text_size = 1 + (op >> 3) % 4;
        const uint8_t color = in.Next();
        std::string text;
        for (int n = in.Next() % 24; n > 0 && !in.empty(); --n) text += static_cast<char>(in.Next());
        screen.DrawText(x, y, text, text_size, color);
        break;
      }
      case 1:  // the character service, as the echo of typed keys
      case 2: {
        const int row = in.Next() % std::max(screen.rows(), 1);
        const int column = in.Next() % std::max(screen.columns(), 1);
        screen.DrawBiosChar(row, column, in.Next(), in.Next());
        break;
      }
      case 3:
        screen.SetPaletteEntry(in.Next() % 16, in.Next() % 64);
        break;
      case 4:
        screen.Clear();
        break;
      case 5: {
        static constexpr uint8_t kControls[] = {'\r', '\n', '\b', '\a'};
        screen.NoteControl(kControls[(op >> 3) % 4]);
        break;
      }
      case 6: {
        const int row = in.Next() % std::max(screen.rows(), 1);
        const int column = in.Next() % std::max(screen.columns(), 1);
        frame(row, column, op & 8);
        break;
      }
      case 7:
        if (op & 8) {
          view.Invalidate();
          terminal.Scramble(t.abilities.color);
        } else {
          t.rows = 1 + in.Next() % 40;
          t.columns = 1 + in.Next() % 100;
          view.Resize(t.rows, t.columns);
          terminal = TestTerminal(t.rows, t.columns);
          terminal.Scramble(t.abilities.color);
        }
        break;
    }
  }
  frame(0, 0, false);
  return 0;
}
