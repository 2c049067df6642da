// Which SDL video drivers show a real desktop, and whether SDL_VIDEODRIVER leaves the choice
// to one of them.
#ifndef HOST_BIOS_VIEW_WINDOW_PROBE_H_
#define HOST_BIOS_VIEW_WINDOW_PROBE_H_

#include <string_view>

namespace bios {

// x11 or wayland (any case); SDL's offscreen, dummy and console drivers need no desktop.
bool IsDesktopVideoDriver(std::string_view name);
// SDL_VIDEODRIVER's value (nullptr: unset) names only desktop drivers, or none at all (SDL
// takes a comma-separated list).
bool VideoDriverChoiceAllowsWindow(const char* value);

}  // namespace bios

#endif  // HOST_BIOS_VIEW_WINDOW_PROBE_H_
