// The text mode's cell grid: code page 437 characters with their attributes and the
// cursor, written through the teletype rules of the video BIOS.
#ifndef HOST_BIOS_SCREEN_TEXT_SCREEN_H_
#define HOST_BIOS_SCREEN_TEXT_SCREEN_H_

#include <cstddef>
#include <cstdint>
#include <vector>

namespace bios {

constexpr uint8_t kDefaultAttribute = 7;  // light grey on black

struct Cell {
  uint8_t ch = ' ';
  uint8_t attribute = kDefaultAttribute;
  bool operator==(const Cell&) const = default;
};

class TextScreen {
 public:
  TextScreen(int rows, int columns);

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int cursor_row() const { return cursor_row_; }
  int cursor_column() const { return cursor_column_; }
  const Cell& At(int row, int column) const {
    return cells_[static_cast<size_t>(row * columns_ + column)];
  }

  // A new size: what fits stays at its place, the cursor is brought inside.
  void Resize(int rows, int columns);
  // Positions outside the screen are brought inside it.
  void SetCursor(int row, int column);
  void Put(int row, int column, Cell cell);
  // CR, LF, BS and BEL act; every other byte is a glyph in the attribute, the cursor
  // moving right, after the last column to the next row, scrolling below the bottom.
  // Returns true for BEL.
  bool Teletype(uint8_t ch, uint8_t attribute);
  // Every cell blank in the attribute, cursor to the top left.
  void Clear(uint8_t attribute);
  // Lines scrolled up since the last call.
  int TakeScrolls();

 private:
  void LineFeed(uint8_t attribute);

  int rows_;
  int columns_;
  int cursor_row_ = 0;
  int cursor_column_ = 0;
  int scrolls_ = 0;
  std::vector<Cell> cells_;
};

}  // namespace bios

#endif  // HOST_BIOS_SCREEN_TEXT_SCREEN_H_
