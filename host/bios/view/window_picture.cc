/*
 * Computes where the scaled picture stands in the window and converts palette pixels to opaque
 * 32-bit colours. Neither function touches the window itself.
 */
#include "host/bios/view/window_picture.h"

#include <algorithm>

namespace bios {

Placement PlacePicture(int window_width, int window_height, int picture_width,
                       int picture_height) {
  Placement p;
  // 1400 x 1050 for 640 x 480 gives min(2, 2) = 2, so 1280 x 960 at (60, 45). An empty picture
  // keeps scale 1 and avoids a division by zero.
  if (picture_width > 0 && picture_height > 0)
    p.scale = std::max(1, std::min(window_width / picture_width, window_height / picture_height));
  p.width = picture_width * p.scale;
  p.height = picture_height * p.scale;
  p.x = (window_width - p.width) / 2;
  p.y = (window_height - p.height) / 2;
  return p;
}

void PaintArgb(const GraphicsScreen& screen, const Rect& area, std::vector<uint32_t>* argb) {
  const int width = screen.width(), height = screen.height();
  // With an unchanged size this keeps the old pixels, which lets a small area be repainted alone.
  argb->resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  uint32_t colors[16];
  for (int i = 0; i < 16; ++i) colors[i] = 0xFF000000u | screen.PaletteRgb(i);
  // Clipping keeps the indices below inside both buffers; an area wholly outside paints nothing.
  const int x1 = std::max(area.x1, 0), x2 = std::min(area.x2, width);
  const int y1 = std::max(area.y1, 0), y2 = std::min(area.y2, height);
  const std::vector<uint8_t>& pixels = screen.pixels();
  for (int y = y1; y < y2; ++y) {
    const size_t row = static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int x = x1; x < x2; ++x)
      (*argb)[row + static_cast<size_t>(x)] = colors[pixels[row + static_cast<size_t>(x)] & 15];
  }
}

}  // namespace bios
