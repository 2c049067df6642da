/*
 * Teletype turns bytes into cells of one row-major vector and keeps the cursor inside the grid.
 * LineFeed moves it down or, on the bottom row, scrolls and counts that until TakeScrolls collects
 * it. Resize builds a fresh grid and replaces this one.
 */
#include "host/bios/screen/text_screen.h"

#include <algorithm>

namespace bios {

// At least one row and column, so the clamp bounds in SetCursor never cross.
TextScreen::TextScreen(int rows, int columns)
    : rows_(std::max(rows, 1)), columns_(std::max(columns, 1)), cells_(size_t(rows_ * columns_)) {}

void TextScreen::Resize(int rows, int columns) {
  TextScreen resized(rows, columns);
  for (int r = 0; r < std::min(rows_, resized.rows_); ++r)
    for (int c = 0; c < std::min(columns_, resized.columns_); ++c) resized.Put(r, c, At(r, c));
  // Clamped to the new size; the assignment below also drops any scroll count not yet taken.
  resized.SetCursor(cursor_row_, cursor_column_);
  *this = resized;
}

void TextScreen::SetCursor(int row, int column) {
  cursor_row_ = std::clamp(row, 0, rows_ - 1);
  cursor_column_ = std::clamp(column, 0, columns_ - 1);
}

void TextScreen::Put(int row, int column, Cell cell) {
  if (row < 0 || row >= rows_ || column < 0 || column >= columns_) return;
  cells_[static_cast<size_t>(row * columns_ + column)] = cell;
}

void TextScreen::LineFeed(uint8_t attribute) {
  if (cursor_row_ < rows_ - 1) {
    ++cursor_row_;
    return;
  }
  // Source and target overlap; moving towards the front reads each cell before it is overwritten.
  std::move(cells_.begin() + columns_, cells_.end(), cells_.begin());
  std::fill(cells_.end() - columns_, cells_.end(), Cell{' ', attribute});
  ++scrolls_;
}

bool TextScreen::Teletype(uint8_t ch, uint8_t attribute) {
  switch (ch) {
    case 7:
      return true;
    case 8:
      if (cursor_column_ > 0) --cursor_column_;
      return false;
    case 10:
      LineFeed(attribute);
      return false;
    case 13:
      cursor_column_ = 0;
      return false;
  }
  Put(cursor_row_, cursor_column_, {ch, attribute});
  // Wraps at once: with 80 columns, a glyph at column 79 leaves the cursor at column 0, so a
  // following CR LF skips a row.
  if (++cursor_column_ == columns_) {
    cursor_column_ = 0;
    LineFeed(attribute);
  }
  return false;
}

void TextScreen::Clear(uint8_t attribute) {
  std::fill(cells_.begin(), cells_.end(), Cell{' ', attribute});
  cursor_row_ = cursor_column_ = 0;
}

int TextScreen::TakeScrolls() {
  int n = scrolls_;
  scrolls_ = 0;
  return n;
}

}  // namespace bios
