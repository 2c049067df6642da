/*
 * Replays a graphics screen's drawing list into a grid of text cells. Apply takes the new entries
 * from its DrawnReader, resets the grid when the reader starts over, and places characters through
 * PutNarrow and PutWide. Both use Put to keep the grid's one rule: a kWide cell has its kWidePad
 * directly to the right.
 */
#include "host/bios/screen/graphics_screen_cells.h"

#include <algorithm>

#include "host/bios/screen/graphics_screen.h"

namespace bios {

void ScreenCells::Reset(int width, int height) {
  rows_ = CellsFor(std::max(height, 0), kCellHeight);
  columns_ = CellsFor(std::max(width, 0), kCellWidth);
  cells_.assign(static_cast<size_t>(rows_) * static_cast<size_t>(columns_), TextCell{});
}

void ScreenCells::Clear() { std::fill(cells_.begin(), cells_.end(), TextCell{}); }

// Null outside the grid, so Put and PutWide can ask for a neighbour at the edge without running
// into the adjacent row.
TextCell* ScreenCells::CellAt(int row, int column) {
  if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return nullptr;
  return &cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                 static_cast<size_t>(column)];
}

TextCell ScreenCells::At(int row, int column) const {
  if (row < 0 || column < 0 || row >= rows_ || column >= columns_) return TextCell{};
  return cells_[static_cast<size_t>(row) * static_cast<size_t>(columns_) +
                static_cast<size_t>(column)];
}

bool ScreenCells::RowHasText(int row) const {
  for (int column = 0; column < columns_; ++column)
    if (At(row, column).kind != TextCell::Kind::kEmpty) return true;
  return false;
}

void ScreenCells::Put(int row, int column, TextCell cell) {
  TextCell* old = CellAt(row, column);
  if (old == nullptr) return;
  if (old->kind == TextCell::Kind::kWide) {
    if (TextCell* pad = CellAt(row, column + 1)) *pad = TextCell{};
  } else if (old->kind == TextCell::Kind::kWidePad) {
    if (TextCell* left = CellAt(row, column - 1)) *left = TextCell{};
  }
  *old = cell;
}

void ScreenCells::PutNarrow(int row, int column, uint8_t ch, uint8_t color) {
  Put(row, column, TextCell{TextCell::Kind::kNarrow, ch, color});
}

// Emptying both cells through Put breaks up wide characters already there: writing at columns 3
// and 4 over one at 4 and 5 also empties 5. In the last column the character is dropped, but the
// cell is still emptied.
void ScreenCells::PutWide(int row, int column, uint8_t ch, uint8_t color) {
  Put(row, column, TextCell{});
  if (CellAt(row, column) == nullptr || CellAt(row, column + 1) == nullptr) return;
  Put(row, column + 1, TextCell{});
  *CellAt(row, column) = TextCell{TextCell::Kind::kWide, ch, color};
  *CellAt(row, column + 1) = TextCell{TextCell::Kind::kWidePad, ch, color};
}

void ScreenCells::Apply(const GraphicsScreen& screen) {
  bool again = false;
  const std::span<const DrawnChar> drawn = applied_.Next(screen, &again);
  if (again) Reset(screen.width(), screen.height());
  for (const DrawnChar& d : drawn) {
    switch (d.kind) {
      // Division rounds toward zero, so without the test x = -3 would land in column 0. A y below
      // the grid passes here and is refused by CellAt.
      case DrawnChar::Kind::kText:
        // A character from the left or top edge outward, or beyond the right, has no cell.
        if (d.x < 0 || d.y < 0 || d.x >= screen.width()) break;
        // The cell is the one holding the top-left corner: (20, 100) goes to row 6, column 2.
        // Sizes above 2 take two cells as well.
        if (d.size == 1) PutNarrow(d.y / kCellHeight, d.x / kCellWidth, d.ch, d.color);
        else PutWide(d.y / kCellHeight, d.x / kCellWidth, d.ch, d.color);
        break;
      case DrawnChar::Kind::kBiosChar:
        PutNarrow(d.y, d.x, d.ch, d.color);
        break;
      case DrawnChar::Kind::kClear:
        Clear();
        break;
      case DrawnChar::Kind::kControl:
        break;
    }
  }
}

}  // namespace bios
