// Driver file loader: any bytes are either rejected with -4 or a whole, valid driver file.
// The format has no slack (padding is checked, the size is exact), so a file that parses
// must be written back byte for byte from what was read, with the fonts read in place.
//
// Input: one control byte, then the image. Bits 0-2 of the control byte pick the name asked
// for; bit 7 puts the right checksum into the last four bytes, so that the fuzzer gets past
// the checksum to the checks behind it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <vector>

#include "host/graph/driver_file.h"

namespace {

constexpr std::string_view kNames[] = {"EGAVGA", "CGA", "HERC", "PC3270", "", "EGAVGA12", "EGAVGA123",
                                       "egavga"};
constexpr size_t kHeaderSize = 20;
constexpr size_t kModeSize = 8;
constexpr size_t kPaletteSize = 16;
constexpr size_t kFont8x8Size = 256 * 8;

void Fail(const char* what) {
  fprintf(stderr, "driver file: %s\n", what);
  abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view name = kNames[data[0] & 7];
  std::vector<uint8_t> image(data + 1, data + size);
  if ((data[0] & 0x80) && image.size() >= 4) {
    uint32_t crc = drv::Crc32(image.data(), image.size() - 4);
    for (size_t i = 0; i < 4; ++i) image[image.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
  }

  drv::Driver driver;
  int result = drv::Parse(image.data(), image.size(), name, &driver);
  if (result == -4) return 0;
  if (result != 0) Fail("a result other than 0 or -4");

  if (name.empty() || name.size() > drv::kNameSize) Fail("accepted a name no file can hold");
  if (driver.name != name) Fail("name read differs from the name asked for");
  if (driver.modes.empty() || driver.modes.size() > static_cast<size_t>(drv::kMaxModes))
    Fail("mode count out of range");
  for (const drv::Mode& m : driver.modes) {
    if (m.colors != 2 && m.colors != 4 && m.colors != 16) Fail("colour count not 2, 4 or 16");
    if (m.width == 0 || m.height == 0) Fail("empty mode");
  }
  for (uint8_t colour : driver.palette)
    if (colour > 63) Fail("palette entry beyond the 64 hardware colours");
  const uint8_t* fonts = image.data() + kHeaderSize + driver.modes.size() * kModeSize + kPaletteSize;
  if (driver.font8x8 != fonts || driver.font8x16 != fonts + kFont8x8Size)
    Fail("fonts not read in place");
  if (drv::Write(driver) != image) Fail("written back, the file differs from the file read");
  return 0;
}
