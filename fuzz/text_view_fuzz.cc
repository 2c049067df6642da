// The text screen's terminal view: any bytes written to the screen (ESC and every other
// control byte included), colours, cursor moves, clears and scrolls, shown update by update
// on a small terminal that refuses every byte but the program's own sequences and glyphs.
// After each update the terminal must show exactly the screen: every cell's glyph in its
// colours, the cursor where the screen's is.
//
// Input: rows, columns, a colour flag, then operations (see Operate).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "fuzz/fuzz_input.h"
#include "host/bios/view/terminal_view.h"
#include "host/bios/view/terminal_view_colors.h"
#include "host/bios/screen/text_screen.h"
#include "host/terminal/cp437.h"
#include "testing/test_terminal.h"

namespace {

void Fail(const std::string& what) {
  fprintf(stderr, "text view: %s\n", what.c_str());
  abort();
}

void Check(const bios::TextScreen& screen, const TestTerminal& terminal, bool color) {
  for (int r = 0; r < screen.rows(); ++r) {
    for (int c = 0; c < screen.columns(); ++c) {
      const bios::Cell& cell = screen.At(r, c);
      const TestTerminal::Cell& shown = terminal.at(r, c);
      if (shown.ch != term::Cp437ToUnicode(cell.ch))
        Fail("cell " + std::to_string(r) + "," + std::to_string(c) + " shows another glyph");
      int fg = 0, bg = 0;
      if (!TestTerminal::ColoursOf(bios::SgrFor(cell.attribute, color), &fg, &bg))
        Fail("an attribute's colours are no SGR the terminal knows");
      if (shown.fg != fg || shown.bg != bg)
        Fail("cell " + std::to_string(r) + "," + std::to_string(c) + " shows other colours");
    }
  }
  if (terminal.pending_wrap() || terminal.row() != screen.cursor_row() ||
      terminal.column() != screen.cursor_column())
    Fail("the terminal's cursor is not the screen's");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in(data, size);
  const int rows = 1 + in.Next() % 12;
  const int columns = 1 + in.Next() % 40;
  const bool color = in.Next() & 1;
  bios::TextScreen screen(rows, columns);
  bios::TerminalView view(rows, columns, color);
  TestTerminal terminal(rows, columns);
  uint8_t attribute = bios::kDefaultAttribute;
  bool beep = false;

  auto update = [&] {
    std::string why;
    const std::string out = view.Update(screen, screen.TakeScrolls(), beep);
    beep = false;
    if (!terminal.Play(out, false, &why)) Fail(why);
    Check(screen, terminal, color);
  };

  while (!in.empty()) {
    const uint8_t op = in.Next();
    switch (op % 8) {
      case 0:
      case 1:
      case 2:  // written through the teletype: a run of bytes, any bytes
        for (int n = op >> 3; n >= 0 && !in.empty(); --n) beep |= screen.Teletype(in.Next(), attribute);
        break;
      case 3:
        attribute = in.Next();
        break;
      case 4:
        update();
        break;
      case 5:
        screen.Clear(attribute);
        break;
      case 6: {
        const int row = in.Next() % (rows + 2) - 1;  // a row or column off the screen too
        const int column = in.Next() % (columns + 2) - 1;
        if (op & 8) screen.SetCursor(row, column);
        else if (row >= 0 && row < rows && column >= 0 && column < columns)
          screen.Put(row, column, bios::Cell{in.Next(), in.Next()});
        break;
      }
      case 7:
        view.Invalidate();
        break;
    }
  }
  update();
  return 0;
}
