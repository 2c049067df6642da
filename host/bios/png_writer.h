// Writes 8-bit RGB pictures as PNG files, the graphics screen among them. For tests and
// documents only: the shipped programs do not link it.
#ifndef HOST_BIOS_PNG_WRITER_H_
#define HOST_BIOS_PNG_WRITER_H_

#include <cstdint>
#include <string>
#include <vector>

namespace png {

// rgb holds width * height pixels of 3 bytes, row by row. False when the file cannot be
// written.
bool WriteRgb(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

}  // namespace png

namespace gfx {

// The framebuffer as a PNG file, in the palette's colours. False when it cannot be written.
bool WritePng(const std::string& path);

}  // namespace gfx

#endif  // HOST_BIOS_PNG_WRITER_H_
