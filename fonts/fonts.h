// Bitmap fonts in code page 437 order, converted from public-domain console fonts (see
// README.md). One byte per pixel row, most significant bit leftmost.
#ifndef FONTS_FONTS_H_
#define FONTS_FONTS_H_

#include <cstdint>

namespace fonts {

extern const uint8_t kFont8x8[256 * 8];    // font 0 of the graphics drivers
extern const uint8_t kFont8x16[256 * 16];  // the BIOS character service in graphics

}  // namespace fonts

#endif  // FONTS_FONTS_H_
