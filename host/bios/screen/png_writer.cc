/*
 * Writes RGB bytes to a PNG file through libpng. WriteScreenPng first turns a screen's palette
 * indices into such bytes, then leaves the writing to WriteRgbPng.
 */
#include "host/bios/screen/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>

namespace bios {

bool WriteRgbPng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgb) {
  // The row pointers below rely on this exact size: 2 x 2 pixels need 12 bytes.
  if (width <= 0 || height <= 0 || rgb.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 3)
    return false;
  FILE* file = fopen(path.c_str(), "wb");
  if (file == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  // On an error libpng jumps back to setjmp, which then returns nonzero and skips the block, so ok
  // stays false. It is volatile because a local changed after setjmp otherwise has no definite
  // value after the jump.
  volatile bool ok = false;
  if (info != nullptr && setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < height; ++y)
      png_write_row(png, const_cast<png_bytep>(rgb.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 3));
    png_write_end(png, nullptr);
    ok = true;
  }
  png_destroy_write_struct(&png, info ? &info : nullptr);
  // fclose stands first so that it runs even when ok is false; its result counts because buffered
  // bytes may fail to be written only here.
  return fclose(file) == 0 && ok;
}

bool WriteScreenPng(const GraphicsScreen& screen, const std::string& path) {
  const int width = screen.width(), height = screen.height();
  if (width == 0 || height == 0) return false;
  std::vector<uint8_t> rgb;
  rgb.reserve(static_cast<size_t>(width) * static_cast<size_t>(height) * 3);
  for (uint8_t index : screen.pixels()) {
    const uint32_t c = screen.PaletteRgb(index);
    rgb.push_back(static_cast<uint8_t>(c >> 16));
    rgb.push_back(static_cast<uint8_t>(c >> 8));
    rgb.push_back(static_cast<uint8_t>(c));
  }
  return WriteRgbPng(path, width, height, rgb);
}

}  // namespace bios
