/*
 * Checks the driver file format from both sides: shipped drivers are written and parsed back,
 * their modes and palettes are compared with fixed tables, and a good image is damaged in one way
 * at a time to see which error the parser gives. Damage meant for a check behind the checksum
 * needs the checksum recomputed, or the parser would stop there with kChecksum.
 */
#include "host/graph/driver_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "fonts/fonts.h"
#include "tools/driver_set.h"

namespace {

constexpr size_t kPaletteOffset(size_t modes) { return 20 + modes * 8; }

// Recomputes the checksum so that only the damage under test remains.
void FixChecksum(std::vector<uint8_t>& image) {
  // The last four bytes hold the stored sum and stay out of the reckoning. The image must have at
  // least four bytes, or the size wraps around.
  uint32_t crc = graph::Crc32(image.data(), image.size() - 4);
  for (size_t i = 0; i < 4; ++i) image[image.size() - 4 + i] = (crc >> (8 * i)) & 0xFF;
}

TEST(DriverFileTest, ChecksumIsTheStandardCrc32) {
  // The CRC-32 of these nine digits is the customary check value for the algorithm; the
  // terminating zero is not counted.
  const char* check = "123456789";
  EXPECT_EQ(graph::Crc32(reinterpret_cast<const uint8_t*>(check), 9), 0xCBF43926u);
}

using E = graph::DriverFileError;

TEST(DriverFileTest, EveryShippedDriverSurvivesTheRoundTrip) {
  for (std::string_view name : drv::ShippedDriverNames()) {
    SCOPED_TRACE(std::string(name));
    const graph::Driver written = drv::ShippedDriver(name);
    const std::vector<uint8_t> image = graph::WriteDriverFile(written);
    graph::Driver read;
    // Stops the test on failure, since the font pointers would still be null when memcmp reads
    // through them below.
    ASSERT_EQ(graph::ParseDriverFile(image.data(), image.size(), name, &read), E::kNone);
    EXPECT_EQ(read.name, name);
    ASSERT_EQ(read.modes.size(), written.modes.size());
    for (size_t i = 0; i < read.modes.size(); ++i) {
      EXPECT_EQ(read.modes[i].width, written.modes[i].width);
      EXPECT_EQ(read.modes[i].height, written.modes[i].height);
      EXPECT_EQ(read.modes[i].colors, written.modes[i].colors);
      EXPECT_EQ(read.modes[i].bios_mode, written.modes[i].bios_mode);
    }
    EXPECT_EQ(read.palette, written.palette);
    EXPECT_EQ(memcmp(read.font8x8, fonts::kFont8x8, sizeof fonts::kFont8x8), 0);
    EXPECT_EQ(memcmp(read.font8x16, fonts::kFont8x16, sizeof fonts::kFont8x16), 0);
    // The fonts are read in place, inside the image.
    EXPECT_GE(read.font8x8, image.data());
    EXPECT_LT(read.font8x16, image.data() + image.size());
  }
}

TEST(DriverFileTest, ShippedModesCoverTheDetectedAdapters) {
  struct Case {
    const char* file;
    int mode;
    int width, height, colors, bios;
  } cases[] = {
      {"CGA", 4, 640, 200, 2, 0x06},     {"CGA", 5, 640, 480, 2, 0x11},
      {"EGAVGA", 0, 640, 200, 16, 0x0E}, {"EGAVGA", 1, 640, 350, 16, 0x10},
      {"EGAVGA", 2, 640, 480, 16, 0x12}, {"HERC", 0, 720, 348, 2, 0x08},
      {"PC3270", 0, 720, 350, 2, 0x0F},
  };
  // The mode number is the position in the driver's list, which InitGraph uses as its index.
  // Reordering a list would therefore change what a program gets: detection asks for mode 2 of
  // EGAVGA and expects 640 x 480 in 16 colours.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.file) + " mode " + std::to_string(c.mode));
    graph::Driver d = drv::ShippedDriver(c.file);
    ASSERT_LT(c.mode, static_cast<int>(d.modes.size()));
    const graph::DriverMode& m = d.modes[static_cast<size_t>(c.mode)];
    EXPECT_EQ(m.width, c.width);
    EXPECT_EQ(m.height, c.height);
    EXPECT_EQ(m.colors, c.colors);
    EXPECT_EQ(m.bios_mode, c.bios);
  }
  // Every driver starts with the standard palette: entry 1 blue, entry 14 yellow.
  const std::array<uint8_t, 16> standard = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};
  for (std::string_view name : drv::ShippedDriverNames())
    EXPECT_EQ(drv::ShippedDriver(name).palette, standard) << name;
}

TEST(DriverFileTest, EveryDamageIsRejectedForItsReason) {
  const std::vector<uint8_t> good = graph::WriteDriverFile(drv::ShippedDriver("EGAVGA"));
  // EGAVGA has three modes, so the palette starts at 20 + 24 = 44. The damaged palette entry is
  // then byte 47 and the damaged font byte is 44 + 16 + 300 = 360.
  const size_t palette = kPaletteOffset(3);
  struct Case {
    const char* what;
    std::string_view expected_name;
    std::function<void(std::vector<uint8_t>&)> damage;
    E error;
  } cases[] = {
      {"empty", "EGAVGA", [](auto& f) { f.clear(); }, E::kTooShort},
      {"only the header", "EGAVGA", [](auto& f) { f.resize(20); }, E::kLength},
      {"last byte missing", "EGAVGA", [](auto& f) { f.pop_back(); }, E::kLength},
      {"half the file", "EGAVGA", [](auto& f) { f.resize(f.size() / 2); }, E::kLength},
      {"a byte too many", "EGAVGA", [](auto& f) { f.push_back(0); }, E::kLength},
      {"wrong signature", "EGAVGA", [](auto& f) { f[0] ^= 0x20; FixChecksum(f); }, E::kSignature},
      {"signature without end mark", "EGAVGA", [](auto& f) { f[7] = 0; FixChecksum(f); }, E::kSignature},
      {"newer version", "EGAVGA", [](auto& f) { f[8] = 2; FixChecksum(f); }, E::kVersion},
      {"version 0", "EGAVGA", [](auto& f) { f[8] = 0; FixChecksum(f); }, E::kVersion},
      {"another driver's name", "CGA", [](auto&) {}, E::kName},
      {"name with a longer tail", "EGAVG", [](auto&) {}, E::kName},
      {"name changed inside", "EGAVGA", [](auto& f) { f[15] = 'B'; FixChecksum(f); }, E::kName},
      {"no modes", "EGAVGA", [](auto& f) { f[18] = 0; FixChecksum(f); }, E::kModeCount},
      {"more modes than stored", "EGAVGA", [](auto& f) { f[18] = 4; FixChecksum(f); }, E::kLength},
      {"mode of 3 colours", "EGAVGA", [](auto& f) { f[24] = 3; FixChecksum(f); }, E::kMode},
      {"mode of width 0", "EGAVGA", [](auto& f) { f[20] = f[21] = 0; FixChecksum(f); }, E::kMode},
      {"palette value above 63", "EGAVGA",
       [palette](auto& f) { f[palette + 3] = 64; FixChecksum(f); }, E::kPalette},
      {"checksum wrong", "EGAVGA", [](auto& f) { f[f.size() - 1] ^= 1; }, E::kChecksum},
      {"font byte changed", "EGAVGA", [palette](auto& f) { f[palette + 16 + 300] ^= 0x10; }, E::kChecksum},
      {"mode changed", "EGAVGA", [](auto& f) { f[22] ^= 1; }, E::kChecksum},
  };
  // The expected errors follow the parser's order. Half the file is 3104 bytes, enough for the
  // header, so it fails on length; a count of 4 asks for 6216 bytes where 6208 are there, which is
  // also a length error and not a bad count.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<uint8_t> image = good;
    c.damage(image);
    graph::Driver out;
    // A marker that any write to the output on a failing path would replace.
    out.name = "untouched";
    EXPECT_EQ(graph::ParseDriverFile(image.data(), image.size(), c.expected_name, &out), c.error);
    EXPECT_EQ(out.name, "untouched");
  }
  // The undamaged image parses under the same name, so the rejections above come from the damage
  // alone.
  graph::Driver out;
  EXPECT_EQ(graph::ParseDriverFile(good.data(), good.size(), "EGAVGA", &out), E::kNone);
}

}  // namespace
