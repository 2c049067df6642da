// The driver files the build ships: their names, modes, palette and fonts.
#ifndef TOOLS_DRIVER_SET_H_
#define TOOLS_DRIVER_SET_H_

#include <string_view>
#include <vector>

#include "host/graph/driver_file.h"

namespace drv {

// The names of the build's list of driver files: "EGAVGA", "CGA", "HERC", "PC3270".
const std::vector<std::string_view>& ShippedDriverNames();
// The driver of that name (one of the above), fonts from the project's font data.
graph::Driver ShippedDriver(std::string_view name);

}  // namespace drv

#endif  // TOOLS_DRIVER_SET_H_
