// The text that stands on the graphics screen, cell by cell in 8 x 16 pixel cells: what a
// view that cannot show pixels shows instead, derived from what was drawn. 16 x 16 text
// takes two cells a character.
#ifndef HOST_BIOS_SCREEN_GRAPHICS_SCREEN_CELLS_H_
#define HOST_BIOS_SCREEN_GRAPHICS_SCREEN_CELLS_H_

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/bios/screen/drawn_reader.h"

namespace bios {

class GraphicsScreen;

constexpr int kCellWidth = 8;  // pixels of one cell
constexpr int kCellHeight = 16;

// Cells that cover a length of pixels: a part cell counts as a whole one.
constexpr int CellsFor(int pixels, int cell_size) { return (pixels + cell_size - 1) / cell_size; }

struct TextCell {
  enum class Kind : uint8_t { kEmpty, kNarrow, kWide, kWidePad };
  Kind kind = Kind::kEmpty;
  uint8_t ch = 0;
  uint8_t color = 0;  // palette index
  bool operator==(const TextCell&) const = default;
};

class ScreenCells {
 public:
  // Cells covering width x height pixels, all empty.
  void Reset(int width, int height);
  void Clear();

  int rows() const { return rows_; }
  int columns() const { return columns_; }
  // The cell, or an empty one outside the grid.
  TextCell At(int row, int column) const;
  // Whether a row holds any text.
  bool RowHasText(int row) const;

  // A character in one cell; one that loses half of a wide character takes the other half too.
  void PutNarrow(int row, int column, uint8_t ch, uint8_t color);
  // A character over this cell and the next; nothing when the second lies outside the grid.
  void PutWide(int row, int column, uint8_t ch, uint8_t color);

  // Takes what was drawn on a screen of this size since the last call: the cells of a
  // screen that started a new mode (or another screen) are made again from the first
  // thing drawn.
  void Apply(const GraphicsScreen& screen);

 private:
  TextCell* CellAt(int row, int column);
  void Put(int row, int column, TextCell cell);

  int rows_ = 0;
  int columns_ = 0;
  std::vector<TextCell> cells_;
  DrawnReader applied_;  // what Apply took from, and how far
};

}  // namespace bios

#endif  // HOST_BIOS_SCREEN_GRAPHICS_SCREEN_CELLS_H_
