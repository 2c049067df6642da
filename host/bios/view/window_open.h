// The desktop window, where the build has one: whether a desktop takes it, and the window.
#ifndef HOST_BIOS_VIEW_WINDOW_OPEN_H_
#define HOST_BIOS_VIEW_WINDOW_OPEN_H_

#include <memory>

#include "host/bios/view/view.h"

namespace bios {

// A real desktop is named and its display library comes up on it unharmed (tried once a
// run, in a child process); false in a build without the window.
bool DesktopReachable();
// The window, hidden until its first frame; nullptr when it cannot be opened.
std::unique_ptr<View> OpenWindowView();

}  // namespace bios

#endif  // HOST_BIOS_VIEW_WINDOW_OPEN_H_
