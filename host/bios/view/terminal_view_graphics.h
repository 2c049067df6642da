// The graphics screen in a terminal that can address the cursor: each 8 x 16 cell of the
// screen is one terminal cell, the whole terminal in the background colour, text in its
// colour: 16 x 16 text as fullwidth characters (or, where they cannot show, each character
// followed by a blank cell), 8 x 16 text as ordinary ones. A frame is sent in one write and
// holds only the cells that changed since the last one.
#ifndef HOST_BIOS_VIEW_TERMINAL_VIEW_GRAPHICS_H_
#define HOST_BIOS_VIEW_TERMINAL_VIEW_GRAPHICS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "host/bios/view/view.h"

namespace bios {

class TerminalGraphicsView : public View {
 public:
  struct Abilities {
    bool color = true;      // 16 colours; otherwise no colour is sent at all
    bool fullwidth = true;  // fullwidth forms show two cells wide
  };
  TerminalGraphicsView(int rows, int columns, Abilities abilities);

  // The terminal's size changed: the next frame paints every cell at the new size.
  void Resize(int rows, int columns) override;

  // The bytes that make the terminal show the frame; empty when nothing changed.
  std::string Update(const Frame& frame);

  int Show(const Frame& frame) override;
  void Invalidate() override;
  void Close() override;

 private:
  // What one terminal cell shows.
  struct Shown {
    uint32_t glyph = 0;  // Unicode; 0: the right half of a fullwidth character
    int8_t fg = -1;      // ANSI colour, -1 when the cell shows no character
    int8_t bg = -1;
    bool known = false;  // false: what the terminal shows there is not known
    bool operator==(const Shown&) const = default;
    bool pad() const { return known && glyph == 0; }
  };

  std::vector<int> RowMap(const GraphicsScreen& screen, int cursor_row) const;
  // Fills want_ with what each terminal cell should show.
  void Render(const GraphicsScreen& screen, const std::vector<int>& row_map);
  void WriteChanges(std::string* out);
  // Where the terminal's cursor waits after the frame.
  void RestCursor(const Frame& frame, const std::vector<int>& row_map, std::string* out);
  void MoveTo(int row, int column, std::string* out);
  void SetColors(int fg, int bg, std::string* out);

  int rows_;
  int columns_;
  Abilities abilities_;
  ScreenCells cells_;  // the text on the screen, taken from what was drawn
  std::vector<Shown> shown_;
  std::vector<Shown> want_;  // kept from frame to frame: no allocation for an echo
  int row_ = -1;  // where the terminal's cursor stands, -1 when unknown
  int column_ = -1;
  int fg_ = -1;  // colours the terminal draws in, -1: its defaults
  int bg_ = -1;
};

}  // namespace bios

#endif  // HOST_BIOS_VIEW_TERMINAL_VIEW_GRAPHICS_H_
