// A view brings a screen to a person: the text screen or the graphics screen, in the
// terminal's cells, as a teletype's lines, or in a desktop window. The video BIOS owns the
// screens and holds the view chosen for each (view_choice.h); drawing only notes what
// changed, and the next bios::Show() hands the view one frame. A new way to show a screen is
// a new view: a class of its own and one line of the choice.
#ifndef HOST_BIOS_VIEW_VIEW_H_
#define HOST_BIOS_VIEW_VIEW_H_

#include <string_view>

#include "host/bios/screen/graphics_screen.h"
#include "host/bios/keys/keyboard.h"
#include "host/bios/screen/text_screen.h"

namespace bios {

// What a view is asked to show: the graphics screen in a graphics mode, else the text screen.
struct Frame {
  const GraphicsScreen* graphics = nullptr;
  // Pixels changed since the last frame (the whole screen in the first frame of a mode).
  Rect changed{};
  // The character service's text cursor on the graphics screen, in 8 x 16 cells: where the
  // echo goes on.
  int cursor_row = 0;
  int cursor_column = 0;
  bool beep = false;  // BEL was written since the last frame

  const TextScreen* text = nullptr;
  int scrolls = 0;  // lines the text screen scrolled up since the last frame
  // The bytes the character service wrote on the text screen since the last frame, in order.
  std::string_view written{};
};

class View {
 public:
  virtual ~View() = default;
  // Brings what the view shows up to date with the frame; 0, or the host error (errno) of
  // the write to the terminal that failed.
  virtual int Show(const Frame& frame) = 0;
  // What the view shows is lost (the terminal given back and taken again, a new picture):
  // the next Show paints everything.
  virtual void Invalidate() = 0;
  // The terminal has a new size: the next Show paints everything at that size.
  virtual void Resize(int /*rows*/, int /*columns*/) { Invalidate(); }
  // The screen is no longer shown here: the view lets go of what it holds (a window closes).
  virtual void Close() = 0;
  // The view shows the screen on the desktop, not in the terminal.
  virtual bool OnDesktop() const { return false; }
  // Keys typed where the view shows the screen, beside the terminal's; nullptr: none.
  virtual KeySource* Keys() { return nullptr; }
};

}  // namespace bios

#endif  // HOST_BIOS_VIEW_VIEW_H_
