// The desktop probe: a window only on a real desktop. DISPLAY or WAYLAND_DISPLAY must name
// one; SDL_VIDEODRIVER set to a driver other than x11 or wayland keeps the picture in the
// terminal, as SDL's own convention has it; and SDL must come up on x11 or wayland, not on
// its offscreen or dummy drivers, which work without any display. SDL is loaded only here,
// and in the program only after a child has brought it up as far as a window unharmed: a
// library that crashes, hangs or aborts there leaves the picture in the terminal.
#include "host/bios/view/window_probe.h"

#include <strings.h>

#include <cstdlib>
#include <string_view>

#include "host/bios/view/probe_in_child.h"
#include "host/bios/view/sdl_loader.h"
#include "host/bios/view/window_open.h"
#include "host/bios/view/window_view.h"
#include "host/bios/view/window_x11.h"

namespace bios {
namespace {

bool Named(const char* variable) {
  const char* value = getenv(variable);
  return value != nullptr && *value != '\0';
}

}  // namespace

bool IsDesktopVideoDriver(std::string_view name) {
  return (name.size() == 3 && strncasecmp(name.data(), "x11", 3) == 0) ||
         (name.size() == 7 && strncasecmp(name.data(), "wayland", 7) == 0);
}

bool VideoDriverChoiceAllowsWindow(const char* value) {
  if (value == nullptr || *value == '\0') return true;
  std::string_view list(value);
  for (;;) {
    const size_t comma = list.find(',');
    if (!IsDesktopVideoDriver(list.substr(0, comma))) return false;
    if (comma == std::string_view::npos) return true;
    list.remove_prefix(comma + 1);
  }
}

namespace {

// SDL loaded and its video subsystem up on a desktop driver; nullptr otherwise.
const Sdl* StartSdlVideo() {
  const Sdl* sdl = LoadSdl();
  if (sdl == nullptr) return nullptr;
  sdl->SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");  // the run time owns SIGINT and SIGTERM
  sdl->SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");  // the terminal takes keys too
  sdl->SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (sdl->InitSubSystem(SDL_INIT_VIDEO) != 0) return nullptr;
  const char* driver = sdl->GetCurrentVideoDriver();
  if (driver == nullptr || !IsDesktopVideoDriver(driver)) {
    sdl->QuitSubSystem(SDL_INIT_VIDEO);
    return nullptr;
  }
  return sdl;
}

// The whole way to a window, as the probe child takes it.
bool WindowComesUp() {
  const Sdl* sdl = StartSdlVideo();
  return sdl != nullptr && WindowView::Open(*sdl) != nullptr;
}

}  // namespace

bool DesktopReachable() {
  if (!Named("DISPLAY") && !Named("WAYLAND_DISPLAY")) return false;
  if (!VideoDriverChoiceAllowsWindow(getenv("SDL_VIDEODRIVER"))) return false;
  // Whether the library comes up on this desktop without crashing, hanging or aborting,
  // asked once a run, in a child: only then is it loaded here.
  static const bool safe = SucceedsInChild(WindowComesUp, kProbeTimeLimitMs);
  return safe;
}

std::unique_ptr<View> OpenWindowView() {
  const Sdl* sdl = StartSdlVideo();
  if (sdl == nullptr) return nullptr;
  if (strcasecmp(sdl->GetCurrentVideoDriver(), "x11") == 0) EndLikeHangUpOnX11Failure();
  return WindowView::Open(*sdl);
}

}  // namespace bios
