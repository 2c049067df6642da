// Graphics driver files: data only, never code. Layout (all numbers little-endian):
//
//   0   8 bytes   signature "DMGRDRV" and byte 0x1A
//   8   uint16    format version (kFormatVersion)
//   10  8 bytes   driver name, ASCII, padded with zero bytes ("EGAVGA")
//   18  uint8     number of modes, 1..kMaxDriverModes
//   19  uint8     zero
//   20  8 bytes   per mode: uint16 width, uint16 height, uint16 colours, uint8 BIOS mode,
//                 uint8 zero
//   ..  16 bytes  default palette: EGA hardware colours 0..63
//   ..  2048      8 x 8 font, 256 glyphs of 8 rows
//   ..  4096      8 x 16 font, 256 glyphs of 16 rows
//   ..  uint32    CRC-32 of every byte before it
//
// The file is exactly that long.
#ifndef HOST_GRAPH_DRIVER_FILE_H_
#define HOST_GRAPH_DRIVER_FILE_H_

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace graph {

constexpr uint16_t kDriverFormatVersion = 1;
constexpr int kMaxDriverModes = 10;
constexpr size_t kDriverNameSize = 8;

struct DriverMode {
  uint16_t width = 0;
  uint16_t height = 0;
  uint16_t colors = 0;  // 2, 4 or 16
  uint8_t bios_mode = 0;
};

struct Driver {
  std::string name;
  std::vector<DriverMode> modes;
  std::array<uint8_t, 16> palette{};
  // 256 * 8 and 256 * 16 bytes. After Parse they point into the parsed image.
  const uint8_t* font8x8 = nullptr;
  const uint8_t* font8x16 = nullptr;
};

std::vector<uint8_t> WriteDriverFile(const Driver& driver);

// Why an image is not a driver file.
enum class DriverFileError {
  kNone,
  kTooShort,    // shorter than the header
  kSignature,
  kVersion,
  kName,        // not the driver asked for
  kModeCount,   // no modes, too many, or a non-zero byte after the count
  kLength,      // not the length its modes make
  kChecksum,
  kMode,        // a mode of no size or an unknown number of colours
  kPalette,     // a colour above 63
};
// kNone when the image is a whole, valid driver file named `name`, filling *out, which is
// left alone otherwise.
DriverFileError ParseDriverFile(const uint8_t* image, size_t size, std::string_view name,
                                Driver* out);

// The standard checksum (CRC-32, as zip and PNG use it).
uint32_t Crc32(const uint8_t* data, size_t size);

}  // namespace graph

#endif  // HOST_GRAPH_DRIVER_FILE_H_
