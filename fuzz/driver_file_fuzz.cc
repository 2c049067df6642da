// Driver file loader: any bytes are either refused, with a reason that holds for them, or a
// whole, valid driver file. The format has no slack (padding is checked, the size is
// exact), so a file that parses must be written back byte for byte from what was read,
// with the fonts read in place.
//
// Input: one control byte, then the image. Bits 0-2 of the control byte pick the name asked
// for; bit 7 puts the right checksum into the last four bytes, so that the fuzzer gets past
// the checksum to the checks behind it.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string_view>
#include <vector>

#include "host/graph/driver_file.h"

namespace {

using graph::DriverFileError;

constexpr std::string_view kNames[] = {"EGAVGA", "CGA",       "HERC",  "PC3270",
                                       "",       "EGAVGA12", "EGAVGA123", "egavga"};
constexpr size_t kHeaderSize = 20;
constexpr size_t kModeSize = 8;
constexpr size_t kPaletteSize = 16;
constexpr size_t kFont8x8Size = 256 * 8;
constexpr size_t kFont8x16Size = 256 * 16;

void Fail(const char* what) {
  fprintf(stderr, "driver file: %s\n", what);
  abort();
}

unsigned Get16(const uint8_t* p) { return p[0] | unsigned{p[1]} << 8; }

// Every reason the image is no driver file named `name`; empty for a valid file. Checks
// that need bytes the image lacks are not made.
std::set<DriverFileError> Faults(const std::vector<uint8_t>& image, std::string_view name) {
  using E = DriverFileError;
  std::set<E> faults;
  const size_t size = image.size();
  if (size < kHeaderSize) return {E::kTooShort};
  const uint8_t* p = image.data();
  if (memcmp(p, "DMGRDRV\x1A", 8) != 0) faults.insert(E::kSignature);
  if (Get16(p + 8) != 1) faults.insert(E::kVersion);
  if (name.empty() || name.size() > 8) {
    faults.insert(E::kName);
  } else {
    for (size_t i = 0; i < 8; ++i)
      if (p[10 + i] != (i < name.size() ? static_cast<uint8_t>(name[i]) : 0)) faults.insert(E::kName);
  }
  const size_t count = p[18];
  if (count < 1 || count > 10 || p[19] != 0) {
    faults.insert(E::kModeCount);
    return faults;
  }
  if (size != kHeaderSize + count * kModeSize + kPaletteSize + kFont8x8Size + kFont8x16Size + 4) {
    faults.insert(E::kLength);
    return faults;
  }
  uint32_t stored = p[size - 4] | unsigned{p[size - 3]} << 8 | unsigned{p[size - 2]} << 16 |
                    unsigned{p[size - 1]} << 24;
  if (graph::Crc32(p, size - 4) != stored) faults.insert(E::kChecksum);
  for (size_t i = 0; i < count; ++i) {
    const uint8_t* m = p + kHeaderSize + i * kModeSize;
    unsigned width = Get16(m), height = Get16(m + 2), colors = Get16(m + 4);
    bool ok = width >= 1 && width <= 1024 && height >= 1 && height <= 768 &&
              (colors == 2 || colors == 4 || colors == 16) && m[7] == 0;
    if (!ok) faults.insert(E::kMode);
  }
  const uint8_t* palette = p + kHeaderSize + count * kModeSize;
  for (size_t i = 0; i < kPaletteSize; ++i)
    if (palette[i] > 63) faults.insert(E::kPalette);
  return faults;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view name = kNames[data[0] & 7];
  std::vector<uint8_t> image(data + 1, data + size);
  if ((data[0] & 0x80) && image.size() >= 4) {
    uint32_t crc = graph::Crc32(image.data(), image.size() - 4);
    for (size_t i = 0; i < 4; ++i) image[image.size() - 4 + i] = static_cast<uint8_t>(crc >> (8 * i));
  }

  graph::Driver driver;
  driver.name = "untouched";
  const DriverFileError result = graph::ParseDriverFile(image.data(), image.size(), name, &driver);
  const std::set<DriverFileError> faults = Faults(image, name);
  if (result != DriverFileError::kNone) {
    if (faults.empty()) Fail("a valid file refused");
    if (!faults.count(result)) Fail("refused for a reason that does not hold");
    if (driver.name != "untouched" || !driver.modes.empty()) Fail("a refused file changed the result");
    return 0;
  }
  if (!faults.empty()) Fail("a damaged file accepted");
  if (driver.name != name) Fail("name read differs from the name asked for");
  const uint8_t* fonts = image.data() + kHeaderSize + driver.modes.size() * kModeSize + kPaletteSize;
  if (driver.font8x8 != fonts || driver.font8x16 != fonts + kFont8x8Size)
    Fail("fonts not read in place");
  if (graph::WriteDriverFile(driver) != image) Fail("written back, the file differs from the file read");
  return 0;
}
