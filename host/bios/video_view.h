// A view shows the graphics screen somewhere: in the terminal (terminal_view_graphics.h,
// terminal_view_teletype.h) or in a desktop window. The video BIOS owns the screen and
// holds the one view chosen when graphics starts; drawing only notes what changed, and the
// next bios::Show() hands the view one frame. A new kind of view is a new class, nothing
// more.
#ifndef HOST_BIOS_VIDEO_VIEW_H_
#define HOST_BIOS_VIDEO_VIEW_H_

#include <memory>

#include "host/bios/graphics_screen.h"

namespace bios {

// What a view is asked to show.
struct GraphicsFrame {
  const GraphicsScreen* screen = nullptr;
  // Pixels changed since the last frame (the whole screen in the first frame of a mode).
  Rect changed;
  // The character service's text cursor, in 8 x 16 cells: where the echo goes on.
  int cursor_row = 0;
  int cursor_column = 0;
  bool beep = false;  // BEL was written since the last frame
};

class GraphicsView {
 public:
  virtual ~GraphicsView() = default;
  // Brings what the view shows up to date with the frame.
  virtual void Show(const GraphicsFrame& frame) = 0;
  // What the view shows is lost or its size changed (a resize, the terminal given back and
  // taken again): the next Show paints everything.
  virtual void Invalidate() = 0;
  // Graphics has ended: the view lets go of whatever it holds (a window closes).
  virtual void Close() = 0;
};

// The desktop window when a real desktop is reachable and the build has one; nullptr
// otherwise. Called by display detection, before the terminal is probed.
std::unique_ptr<GraphicsView> OpenDesktopView();

}  // namespace bios

#endif  // HOST_BIOS_VIDEO_VIEW_H_
