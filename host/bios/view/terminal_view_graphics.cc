#include "host/bios/view/terminal_view_graphics.h"

#include <algorithm>

#include "host/bios/view/terminal_view_colors.h"
#include "host/terminal/cp437.h"
#include "host/terminal/escapes.h"
#include "host/terminal/terminal.h"

namespace bios {
namespace {

// Printable ASCII and the blank have fullwidth forms; other characters keep their own.
bool HasFullwidthForm(uint8_t ch) { return (ch >= 0x20 && ch < 0x7F) || ch == 0; }

uint32_t FullwidthGlyph(uint8_t ch) {
  return ch == 0x20 || ch == 0 ? 0x3000u : 0xFF01u + (ch - 0x21u);
}

uint32_t NarrowGlyph(uint8_t ch) { return ch == 0 ? uint32_t{' '} : term::Cp437ToUnicode(ch); }

}  // namespace

TerminalGraphicsView::TerminalGraphicsView(int rows, int columns, Abilities abilities)
    : rows_(std::max(rows, 1)), columns_(std::max(columns, 1)), abilities_(abilities) {}

void TerminalGraphicsView::Resize(int rows, int columns) {
  rows_ = std::max(rows, 1);
  columns_ = std::max(columns, 1);
  Invalidate();
}

void TerminalGraphicsView::Invalidate() {
  shown_.clear();
  row_ = column_ = -1;
}

void TerminalGraphicsView::Close() { Invalidate(); }

int TerminalGraphicsView::Show(const Frame& frame) {
  const std::string out = Update(frame);
  return out.empty() ? 0 : term::Write(out);
}

// Which screen row each terminal row shows (-1: none). A terminal with fewer rows than the
// screen drops empty rows, from the bottom up, before any row that holds text or the cursor.
std::vector<int> TerminalGraphicsView::RowMap(const GraphicsScreen& screen, int cursor_row) const {
  std::vector<int> rows;
  for (int row = 0; row < screen.rows(); ++row) rows.push_back(row);
  for (int row = screen.rows() - 1; row >= 0 && static_cast<int>(rows.size()) > rows_; --row)
    if (row != cursor_row && !cells_.RowHasText(row))
      rows.erase(rows.begin() + row);
  if (static_cast<int>(rows.size()) > rows_)  // more rows of text than the terminal has
    rows.erase(rows.begin(), rows.end() - rows_);
  rows.resize(static_cast<size_t>(rows_), -1);
  return rows;
}

void TerminalGraphicsView::Render(const GraphicsScreen& screen, const std::vector<int>& row_map) {
  // The ANSI colour of each palette index, matched once a frame.
  int8_t ansi[16];
  for (int i = 0; i < 16; ++i)
    ansi[i] = static_cast<int8_t>(abilities_.color ? NearestAnsiColor(screen.PaletteRgb(i)) : -1);
  const int8_t bg = ansi[0];
  want_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), Shown{' ', -1, bg, true});
  for (int t = 0; t < rows_; ++t) {
    const int row = row_map[static_cast<size_t>(t)];
    if (row < 0) continue;
    Shown* line = &want_[static_cast<size_t>(t) * static_cast<size_t>(columns_)];
    for (int column = 0; column < columns_; ++column) {
      const TextCell cell = cells_.At(row, column);
      const int8_t fg = ansi[cell.color & 15];
      if (cell.kind == TextCell::Kind::kNarrow) {
        line[column] = Shown{NarrowGlyph(cell.ch), fg, bg, true};
      } else if (cell.kind == TextCell::Kind::kWide && column + 1 < columns_) {
        // The right half stays blank unless a fullwidth form fills it.
        if (abilities_.fullwidth && HasFullwidthForm(cell.ch)) {
          line[column] = Shown{FullwidthGlyph(cell.ch), fg, bg, true};
          line[column + 1] = Shown{0, fg, bg, true};
        } else {
          line[column] = Shown{NarrowGlyph(cell.ch), fg, bg, true};
        }
        ++column;
      }
    }
  }
}

void TerminalGraphicsView::MoveTo(int row, int column, std::string* out) {
  if (row == row_ && column == column_) return;
  term::AppendMoveTo(row, column, out);
  row_ = row;
  column_ = column;
}

void TerminalGraphicsView::SetColors(int fg, int bg, std::string* out) {
  if (!abilities_.color) return;
  if (fg == -1 && bg == -1) {
    if (fg_ != -1 || bg_ != -1) term::AppendDefaultColors(out);
    fg_ = bg_ = -1;
    return;
  }
  std::string codes;
  if (fg != fg_) codes = std::to_string(AnsiForeground(fg));
  if (bg != bg_) {
    if (!codes.empty()) codes += ';';
    codes += std::to_string(AnsiBackground(bg));
  }
  if (!codes.empty()) term::AppendSgr(codes, out);
  fg_ = fg;
  bg_ = bg;
}

// Writes the cells that differ from what the terminal shows, left to right, row by row.
void TerminalGraphicsView::WriteChanges(std::string* out) {
  const std::vector<Shown>& want = want_;
  for (int t = 0; t < rows_; ++t) {
    for (int column = 0; column < columns_; ++column) {
      const size_t i = static_cast<size_t>(t) * static_cast<size_t>(columns_) +
                       static_cast<size_t>(column);
      const bool wide = column + 1 < columns_ && want[i + 1].pad();
      if (want[i] == shown_[i] && (!wide || want[i + 1] == shown_[i + 1])) {
        if (wide) ++column;
        continue;
      }
      // A character written over a fullwidth one blanks its right half on the terminal.
      if (!wide && column + 1 < columns_ && shown_[i + 1].pad())
        shown_[i + 1] = Shown{};
      MoveTo(t, column, out);
      SetColors(want[i].fg == -1 ? fg_ : want[i].fg, want[i].bg, out);
      term::AppendUtf8(want[i].glyph, out);
      shown_[i] = want[i];
      column_ += 1;
      if (wide) {
        shown_[i + 1] = want[i + 1];
        ++column;
        column_ += 1;
      }
      // After the last column the terminal's cursor may wait there or have wrapped.
      if (column_ >= columns_) row_ = column_ = -1;
    }
  }
}

std::string TerminalGraphicsView::Update(const Frame& frame) {
  std::string out;
  if (frame.graphics == nullptr) return out;
  cells_.Apply(*frame.graphics);
  const std::vector<int> row_map = RowMap(*frame.graphics, frame.cursor_row);
  Render(*frame.graphics, row_map);
  if (shown_.size() != want_.size()) {
    shown_.assign(want_.size(), Shown{});
    if (abilities_.color) term::AppendDefaultColors(&out);  // the terminal's colours are not known
  }
  fg_ = bg_ = -1;
  WriteChanges(&out);
  SetColors(-1, -1, &out);
  if (frame.beep) out += '\a';
  RestCursor(frame, row_map, &out);
  return out;
}

// The terminal's cursor follows the text cursor, where the echo goes on: on the last
// terminal row that shows the cursor's row or one above it. Until something is echoed
// (the text cursor at home, nothing there) it rests, hidden as ever, on the first large
// character, so that a screen reader or braille display following it finds the message.
void TerminalGraphicsView::RestCursor(const Frame& frame, const std::vector<int>& row_map,
                                      std::string* out) {
  const bool nothing_echoed = frame.cursor_row == 0 && frame.cursor_column == 0 &&
                              cells_.At(0, 0).kind == TextCell::Kind::kEmpty;
  if (nothing_echoed) {
    for (int t = 0; t < rows_; ++t) {
      const int row = row_map[static_cast<size_t>(t)];
      for (int column = 0; row >= 0 && column < columns_; ++column) {
        if (cells_.At(row, column).kind != TextCell::Kind::kWide) continue;
        MoveTo(t, column, out);
        return;
      }
    }
  }
  int cursor = 0;
  for (int t = 0; t < rows_; ++t) {
    const int row = row_map[static_cast<size_t>(t)];
    if (row >= 0 && row <= frame.cursor_row) cursor = t;
  }
  MoveTo(cursor, std::clamp(frame.cursor_column, 0, columns_ - 1), out);
}

}  // namespace bios
