// Writes 8-bit RGB pictures as PNG files, the graphics screen among them. For tests and
// documents only: the shipped programs do not link it.
#ifndef HOST_BIOS_SCREEN_PNG_WRITER_H_
#define HOST_BIOS_SCREEN_PNG_WRITER_H_

#include <cstdint>
#include <string>
#include <vector>

#include "host/bios/screen/graphics_screen.h"

namespace bios {

// rgb holds width * height pixels of 3 bytes, row by row. False when the file cannot be
// written.
bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb);

// The graphics screen as a PNG file, in its palette's colours. False when there is no
// picture or the file cannot be written.
bool WriteScreenPng(const GraphicsScreen& screen, const std::string& path);

}  // namespace bios

#endif  // HOST_BIOS_SCREEN_PNG_WRITER_H_
