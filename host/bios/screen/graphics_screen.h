// The graphics adapter's screen, drawn on by the graphics library and by the video BIOS
// character service. Its content is kept once: the mode (size, colours, fonts, palette) and
// what was drawn on it since the mode started, in drawing order. Each view (view.h) derives
// what it shows from that: the picture as pixels (pixels(), brought up to date when asked),
// the text standing in each cell (ScreenCells::Apply), or the text in the order it came.
// The pixels changed since the last frame are noted, so that the next show sends only them.
#ifndef HOST_BIOS_SCREEN_GRAPHICS_SCREEN_H_
#define HOST_BIOS_SCREEN_GRAPHICS_SCREEN_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/bios/screen/graphics_screen_cells.h"

namespace bios {

// A rectangle of pixels, x1 and y1 inside, x2 and y2 just past it.
struct Rect {
  int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
  bool empty() const { return x1 >= x2 || y1 >= y2; }
  // The smallest rectangle holding both.
  void Add(const Rect& other);
};

// What a driver sets up when it enters its graphics mode.
struct GraphicsMode {
  int width = 0;
  int height = 0;
  int colors = 16;                   // 2, 4 or 16
  std::array<uint8_t, 16> palette{};  // EGA hardware colours 0..63
  const uint8_t* font8x8 = nullptr;   // 256 glyphs of 8 rows (copied)
  const uint8_t* font8x16 = nullptr;  // 256 glyphs of 16 rows (copied)
};

// One thing drawn on the screen: a character of text (8 x 8 font, size times, its cell's
// top-left corner at x, y), a character of the character service (8 x 16, opaque, at cell
// row y, column x), a control of the character service (CR, LF, BS: it draws nothing, but a
// view that writes text as it comes takes it in order; each text ends with CR LF), or the
// whole screen cleared.
struct DrawnChar {
  enum class Kind : uint8_t { kText, kBiosChar, kControl, kClear };
  Kind kind = Kind::kText;
  uint8_t ch = 0;
  uint8_t color = 0;  // palette index, already limited to the mode's colours
  uint8_t size = 1;
  int x = 0;
  int y = 0;
  bool control() const { return kind == Kind::kControl; }
};

class GraphicsScreen {
 public:
  // A new picture of the mode's size, all colour 0, no text: the whole screen has changed.
  void Start(const GraphicsMode& mode);
  // No picture any more (a text mode was set).
  void Stop();

  int width() const { return width_; }
  int height() const { return height_; }
  int colors() const { return colors_; }
  // The text grid laid over the picture, in 8 x 16 cells.
  int rows() const { return CellsFor(height_, kCellHeight); }
  int columns() const { return CellsFor(width_, kCellWidth); }

  // Palette entry index (0..15) to an EGA hardware colour (0..63).
  void SetPaletteEntry(int index, uint8_t hardware_color);
  uint8_t PaletteEntry(int index) const;
  // 0xRRGGBB of the colour a palette index shows.
  uint32_t PaletteRgb(int index) const;
  // All pixels colour 0, no text.
  void Clear();

  // The palette index at (x, y); -1 outside the picture.
  int Pixel(int x, int y) const;
  // width * height palette indices, row by row: the picture of what was drawn.
  const std::vector<uint8_t>& pixels() const;

  // Text from the 8 x 8 font, each cell 8 * size pixels square, its top-left corner at (x, y),
  // cells following to the right; only set glyph pixels are drawn, clipped at the screen edge.
  // Colours are taken modulo 16 and limited to colors - 1.
  void DrawText(int x, int y, std::string_view text, int size, uint8_t color);
  // The character service: an opaque 8 x 16 glyph at text cell (row, column), in the
  // attribute's foreground colour on colour 0.
  void DrawBiosChar(int row, int column, uint8_t ch, uint8_t attribute);
  // A control of the character service (CR, LF, BS): it draws nothing, but a view that
  // writes text as it comes takes it in order.
  void NoteControl(uint8_t ch);

  // What was drawn since the mode started, in drawing order.
  const std::vector<DrawnChar>& drawn() const { return drawn_; }
  // Counts the starts and stops of modes: a view that took part of drawn() before another
  // start begins again from the first.
  unsigned mode_count() const { return mode_count_; }

  // Pixels changed since the last TakeChanges.
  const Rect& changed() const { return changed_; }
  void TakeChanges();

 private:
  uint8_t DrawColor(uint8_t color) const;
  void Changed(const Rect& area);
  void Draw(const DrawnChar& drawn);
  // The picture takes what was drawn since it was last brought up to date.
  void Rasterize() const;
  void Paint(const DrawnChar& drawn) const;
  void SetPixel(int x, int y, uint8_t color) const;

  int width_ = 0;
  int height_ = 0;
  int colors_ = 16;
  std::array<uint8_t, 16> palette_{};
  std::array<uint8_t, 256 * 8> font8x8_{};
  std::array<uint8_t, 256 * 16> font8x16_{};
  std::vector<DrawnChar> drawn_;
  unsigned mode_count_ = 0;
  Rect changed_;
  // The picture, derived from drawn_ up to painted_.
  mutable std::vector<uint8_t> pixels_;
  mutable size_t painted_ = 0;
};

// 0xRRGGBB of an EGA hardware colour (two bits per primary).
uint32_t HardwareRgb(uint8_t hardware_color);

}  // namespace bios

#endif  // HOST_BIOS_SCREEN_GRAPHICS_SCREEN_H_
