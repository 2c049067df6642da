// Test helper: a graphics mode of the given size in the standard EGA/VGA palette, with the
// drivers' fonts, as a driver file gives it.
#ifndef HOST_BIOS_SCREEN_GRAPHICS_MODE_FOR_TEST_H_
#define HOST_BIOS_SCREEN_GRAPHICS_MODE_FOR_TEST_H_

#include "fonts/fonts.h"
#include "host/bios/screen/graphics_screen.h"

namespace bios {

inline GraphicsMode ModeForTest(int width = 640, int height = 480, int colors = 16) {
  GraphicsMode mode;
  mode.width = width;
  mode.height = height;
  mode.colors = colors;
  mode.palette = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  mode.font8x8 = fonts::kFont8x8;
  mode.font8x16 = fonts::kFont8x16;
  return mode;
}

}  // namespace bios

#endif  // HOST_BIOS_SCREEN_GRAPHICS_MODE_FOR_TEST_H_
