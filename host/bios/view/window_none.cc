// A build without a desktop window: the screens are always shown in the terminal.
#include "host/bios/view/window_open.h"

namespace bios {

bool DesktopReachable() { return false; }
std::unique_ptr<View> OpenWindowView() { return nullptr; }

}  // namespace bios
