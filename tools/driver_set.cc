/*
 * Builds driver records in memory from mode tables, one default palette and two shared fonts. The
 * names come from kDriverNames but the modes are picked here by comparing the name, so a name
 * added to that list also needs a branch in ModesOf.
 */
#include "tools/driver_set.h"

#include <iterator>

#include "fonts/fonts.h"
#include "tools/driver_names.h"

namespace drv {
namespace {

// Standard EGA/VGA palette: hardware colours of the 16 palette entries.
constexpr std::array<uint8_t, 16> kDefaultPalette = {0,  1,  2,  3,  4,  5,  20, 7,
                                                     56, 57, 58, 59, 60, 61, 62, 63};

std::vector<graph::DriverMode> ModesOf(std::string_view name) {
  if (name == "CGA")
    return {{320, 200, 4, 0x04}, {320, 200, 4, 0x04}, {320, 200, 4, 0x04},
            {320, 200, 4, 0x04}, {640, 200, 2, 0x06}, {640, 480, 2, 0x11}};
  if (name == "EGAVGA") return {{640, 200, 16, 0x0E}, {640, 350, 16, 0x10}, {640, 480, 16, 0x12}};
  if (name == "HERC") return {{720, 348, 2, 0x08}};
  if (name == "PC3270") return {{720, 350, 2, 0x0F}};
  // Matching is exact and case-sensitive: "cga" ends up here, and ShippedDriver then returns a
  // driver without modes and reports no error.
  return {};
}

}  // namespace

const std::vector<std::string_view>& ShippedDriverNames() {
  // Built on the first call and kept until exit, so callers may hold the reference.
  static const std::vector<std::string_view> names(std::begin(kDriverNames),
                                                   std::end(kDriverNames));
  return names;
}

graph::Driver ShippedDriver(std::string_view name) {
  graph::Driver d;
  d.name = std::string(name);
  d.modes = ModesOf(name);
  d.palette = kDefaultPalette;
  d.font8x8 = fonts::kFont8x8;
  d.font8x16 = fonts::kFont8x16;
  return d;
}

}  // namespace drv
