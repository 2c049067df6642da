/*
 * Keeps a model of the terminal (its cells, cursor position and drawing attribute) and sends only
 * the bytes that turn it into the wanted text screen. Update first repaints or scrolls, then
 * writes the cells that differ, and ends in the default colours with the cursor in place. Each
 * helper changes the model together with the bytes it appends; if the two drift apart, later
 * updates skip cells that need drawing.
 */
#include "host/bios/view/terminal_view.h"

#include "host/bios/view/terminal_view_colors.h"
#include "host/terminal/cp437.h"
#include "host/terminal/escapes.h"
#include "host/terminal/terminal.h"

namespace bios {

TerminalView::TerminalView(int rows, int columns, bool color)
    : rows_(rows), columns_(columns), color_(color), shown_(size_t(rows * columns)) {}

// The fresh object counts as valid, so Invalidate is what forces the clear at the next update.
void TerminalView::Resize(int rows, int columns) {
  *this = TerminalView(rows, columns, color_);
  Invalidate();
}

int TerminalView::Show(const Frame& frame) {
  if (frame.text == nullptr) return 0;
  const std::string out = Update(*frame.text, frame.scrolls, frame.beep);
  return out.empty() ? 0 : term::Write(out);
}

void TerminalView::MoveTo(int row, int column, std::string* out) {
  if (row == row_ && column == column_) return;
  term::AppendMoveTo(row, column, out);
  row_ = row;
  column_ = column;
}

void TerminalView::SetAttribute(uint8_t attribute, std::string* out) {
  // The unknown state, -1, equals no uint8_t, so the first attribute after Invalidate is sent.
  if (attribute == attribute_) return;
  term::AppendSgr(SgrFor(attribute, color_), out);
  attribute_ = attribute;
}

void TerminalView::Scroll(int lines, std::string* out) {
  // Line feeds at the bottom row scroll the terminal, its history included; the new lines
  // come in blank in the default colours.
  SetAttribute(kDefaultAttribute, out);
  MoveTo(rows_ - 1, 0, out);
  out->append(size_t(lines), '\n');
  // The model scrolls along: 2 lines at 80 columns drop the first 160 cells, and the resize adds
  // 160 blank ones at the end.
  shown_.erase(shown_.begin(), shown_.begin() + lines * columns_);
  shown_.resize(size_t(rows_ * columns_));
}

void TerminalView::Repaint(std::string* out) {
  // Colours come first, since many terminals clear with the current background.
  SetAttribute(kDefaultAttribute, out);
  term::AppendClearScreen(out);
  row_ = column_ = 0;
  for (Cell& cell : shown_) cell = Cell{};
  valid_ = true;
}

std::string TerminalView::Update(const TextScreen& screen, int scrolls, bool beep) {
  std::string out;
  // With scrolls at or above the row count no shown line survives; the repaint also keeps the
  // erase in Scroll within the vector.
  if (!valid_ || scrolls >= rows_) Repaint(&out);
  else if (scrolls > 0) Scroll(scrolls, &out);
  for (int r = 0; r < rows_ && r < screen.rows(); ++r) {
    for (int c = 0; c < columns_ && c < screen.columns(); ++c) {
      Cell want = screen.At(r, c);
      Cell& have = shown_[static_cast<size_t>(r * columns_ + c)];
      if (want == have) continue;
      MoveTo(r, c, &out);
      SetAttribute(want.attribute, &out);
      out += term::Cp437ToUtf8(want.ch);
      have = want;
      // After the last column the terminal's cursor may wait there or have wrapped.
      if (++column_ >= columns_) row_ = column_ = -1;
    }
  }
  SetAttribute(kDefaultAttribute, &out);
  if (beep) out += '\a';
  // Last, because drawing the cells has moved the cursor.
  MoveTo(screen.cursor_row(), screen.cursor_column(), &out);
  return out;
}

}  // namespace bios

