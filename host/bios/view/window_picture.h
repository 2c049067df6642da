// How the window lays out the graphics screen: scaled by the largest whole factor that fits
// (at least 1), centred, the rest black; and the picture's pixels as 0xAARRGGBB for the
// window's texture.
#ifndef HOST_BIOS_VIEW_WINDOW_PICTURE_H_
#define HOST_BIOS_VIEW_WINDOW_PICTURE_H_

#include <cstdint>
#include <vector>

#include "host/bios/screen/graphics_screen.h"

namespace bios {

// Where the picture stands in the window, in window pixels.
struct Placement {
  int scale = 1;
  int x = 0, y = 0;  // top-left corner (negative when even one-to-one does not fit)
  int width = 0, height = 0;
  bool operator==(const Placement&) const = default;
};
Placement PlacePicture(int window_width, int window_height, int picture_width,
                       int picture_height);

// The area's pixels of the screen, opaque, in the palette's colours, into *argb (the whole
// screen's size, row by row); pixels outside the area are left as they are.
void PaintArgb(const GraphicsScreen& screen, const Rect& area, std::vector<uint32_t>* argb);

}  // namespace bios

#endif  // HOST_BIOS_VIEW_WINDOW_PICTURE_H_
