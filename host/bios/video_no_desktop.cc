// A build without a desktop window: the graphics screen is always shown in the terminal.
#include "host/bios/video_view.h"

namespace bios {

std::unique_ptr<GraphicsView> OpenDesktopView() { return nullptr; }

}  // namespace bios
