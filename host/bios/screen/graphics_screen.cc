/*
 * Records drawing as entries in drawn_ and turns them into pixels only when pixels are asked for.
 * The drawing methods append an entry and widen changed_; pixels() runs Rasterize, which paints
 * the entries from painted_ onward in order, so later drawing covers earlier. Start and Stop empty
 * the list, reset painted_ and raise mode_count_ together, which tells a reader holding a position
 * to begin again. The picture holds palette indices, so a palette change repaints nothing and only
 * marks the screen as changed.
 */
#include "host/bios/screen/graphics_screen.h"

#include <algorithm>
#include <cstring>

namespace bios {

// An empty rectangle takes no part: with plain min and max, the default {0, 0, 0, 0} would stretch
// {100, 50, 116, 66} back to the corner (0, 0).
void Rect::Add(const Rect& other) {
  if (other.empty()) return;
  if (empty()) {
    *this = other;
    return;
  }
  x1 = std::min(x1, other.x1);
  y1 = std::min(y1, other.y1);
  x2 = std::max(x2, other.x2);
  y2 = std::max(y2, other.y2);
}

void GraphicsScreen::Start(const GraphicsMode& mode) {
  width_ = std::max(mode.width, 0);
  height_ = std::max(mode.height, 0);
  // At least 1, so that colors_ - 1 in DrawColor stays a valid index.
  colors_ = std::clamp(mode.colors, 1, 16);
  palette_ = mode.palette;
  // A null font keeps the glyphs already held: those of an earlier mode, or blank ones at first.
  if (mode.font8x8 != nullptr) memcpy(font8x8_.data(), mode.font8x8, font8x8_.size());
  if (mode.font8x16 != nullptr) memcpy(font8x16_.data(), mode.font8x16, font8x16_.size());
  drawn_.clear();
  ++mode_count_;
  pixels_.assign(static_cast<size_t>(width_) * static_cast<size_t>(height_), 0);
  painted_ = 0;
  changed_ = Rect{};
  // Changed clips to width_ and height_, so it has to come after both are set.
  Changed(Rect{0, 0, width_, height_});
}

void GraphicsScreen::Stop() {
  width_ = height_ = 0;
  drawn_.clear();
  ++mode_count_;
  pixels_.clear();
  painted_ = 0;
  changed_ = Rect{};
}

void GraphicsScreen::SetPaletteEntry(int index, uint8_t hardware_color) {
  if (index < 0 || index > 15) return;
  palette_[static_cast<size_t>(index)] = hardware_color & 63;
  Changed(Rect{0, 0, width_, height_});  // every pixel of that index looks different now
}

uint8_t GraphicsScreen::PaletteEntry(int index) const {
  return index < 0 || index > 15 ? 0 : palette_[static_cast<size_t>(index)];
}

uint32_t GraphicsScreen::PaletteRgb(int index) const { return HardwareRgb(PaletteEntry(index)); }

void GraphicsScreen::Clear() {
  // The clear is one more entry and does not empty the list, so positions that readers hold in it
  // stay valid.
  Draw(DrawnChar{DrawnChar::Kind::kClear});
  Changed(Rect{0, 0, width_, height_});
}

// Const although it may paint: pixels_ and painted_ are mutable because they only cache what
// drawn_ already says.
const std::vector<uint8_t>& GraphicsScreen::pixels() const {
  Rasterize();
  return pixels_;
}

int GraphicsScreen::Pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return -1;
  return pixels()[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

// In 16 colours 20 becomes 20 & 15 = 4; in 2 colours 14 becomes 1.
uint8_t GraphicsScreen::DrawColor(uint8_t color) const {
  color &= 15;
  return color >= colors_ ? static_cast<uint8_t>(colors_ - 1) : color;
}

// An area wholly off the screen comes out of the clipping empty, and Add then ignores it: x from
// 700 to 716 on a width of 640 gives x1 = 700, x2 = 640.
void GraphicsScreen::Changed(const Rect& area) {
  Rect clipped{std::max(area.x1, 0), std::max(area.y1, 0), std::min(area.x2, width_),
               std::min(area.y2, height_)};
  changed_.Add(clipped);
}

void GraphicsScreen::Draw(const DrawnChar& drawn) { drawn_.push_back(drawn); }

void GraphicsScreen::DrawText(int x, int y, std::string_view text, int size, uint8_t color) {
  if (width_ == 0 || text.empty() || size < 1) return;
  color = DrawColor(color);
  const int cell = 8 * size;
  int drawn = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    const int left = x + static_cast<int>(i) * cell;
    // Characters past the edge are still recorded, so a view that follows the text gets the whole
    // string; they only stay out of the changed area. "WW" in size 2 at x 632 has cells at 632 and
    // 648, so one counts on a width of 640.
    if (left < width_) ++drawn;  // the rest lies beyond the right edge
    Draw(DrawnChar{DrawnChar::Kind::kText, static_cast<uint8_t>(text[i]), color,
                   static_cast<uint8_t>(std::min(size, 255)), left, y});
  }
  Changed(Rect{x, y, x + drawn * cell, y + cell});
  Draw(DrawnChar{DrawnChar::Kind::kControl, '\r'});
  Draw(DrawnChar{DrawnChar::Kind::kControl, '\n'});
}

void GraphicsScreen::DrawBiosChar(int row, int column, uint8_t ch, uint8_t attribute) {
  if (width_ == 0) return;
  // For this kind x and y hold the cell's column and row, not pixels; Paint multiplies them by the
  // cell size. The attribute's upper four bits are dropped.
  Draw(DrawnChar{DrawnChar::Kind::kBiosChar, ch, DrawColor(attribute & 15), 1, column, row});
  const int left = column * kCellWidth, top = row * kCellHeight;
  Changed(Rect{left, top, left + kCellWidth, top + kCellHeight});
}

void GraphicsScreen::NoteControl(uint8_t ch) {
  if (width_ != 0) Draw(DrawnChar{DrawnChar::Kind::kControl, ch});
}

void GraphicsScreen::TakeChanges() { changed_ = Rect{}; }

void GraphicsScreen::Rasterize() const {
  for (; painted_ < drawn_.size(); ++painted_) Paint(drawn_[painted_]);
}

// Clips pixel by pixel, so Paint may pass glyphs that hang over an edge.
void GraphicsScreen::SetPixel(int x, int y, uint8_t color) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = color;
}

void GraphicsScreen::Paint(const DrawnChar& drawn) const {
  switch (drawn.kind) {
    case DrawnChar::Kind::kText: {
      // Only the glyph's set pixels, each size x size.
      const int size = drawn.size;
      if (drawn.x >= width_) return;
      const uint8_t* glyph = &font8x8_[size_t{drawn.ch} * 8];
      // Bit 0x80 is the leftmost pixel. In size 2, bit 3 of row 1 fills the square from (x + 6, y
      // + 2) to (x + 7, y + 3).
      for (int row = 0; row < 8; ++row)
        for (int bit = 0; bit < 8; ++bit)
          if (glyph[row] & (0x80 >> bit))
            for (int dy = 0; dy < size; ++dy)
              for (int dx = 0; dx < size; ++dx)
                SetPixel(drawn.x + bit * size + dx, drawn.y + row * size + dy, drawn.color);
      return;
    }
    case DrawnChar::Kind::kBiosChar: {
      // Opaque: the glyph in its colour on colour 0.
      const uint8_t* glyph = &font8x16_[size_t{drawn.ch} * 16];
      const int left = drawn.x * kCellWidth, top = drawn.y * kCellHeight;
      for (int y = 0; y < kCellHeight; ++y)
        for (int bit = 0; bit < kCellWidth; ++bit)
          SetPixel(left + bit, top + y, (glyph[y] & (0x80 >> bit)) ? drawn.color : 0);
      return;
    }
    case DrawnChar::Kind::kClear:
      std::fill(pixels_.begin(), pixels_.end(), 0);
      return;
    case DrawnChar::Kind::kControl:
      return;
  }
}

// The primary bit adds 0xAA and the secondary 0x55, up to 0xFF for both. 20 has bits 4 and 2 set:
// bit 2 gives red 0xAA, bit 4 gives green 0x55, blue stays 0, so the result is 0xAA5500.
uint32_t HardwareRgb(uint8_t v) {
  auto channel = [v](int primary, int secondary) -> uint32_t {
    return ((v >> primary) & 1u) * 0xAAu + ((v >> secondary) & 1u) * 0x55u;
  };
  return (channel(2, 5) << 16) | (channel(1, 4) << 8) | channel(0, 3);
}

}  // namespace bios
