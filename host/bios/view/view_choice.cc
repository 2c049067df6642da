/*
 * Tests the facts in a fixed order and returns the first view that fits, so the order of the lines
 * is the order of preference.
 */
#include "host/bios/view/view_choice.h"

#include "host/bios/view/teletype_view.h"
#include "host/bios/view/terminal_view.h"
#include "host/bios/view/terminal_view_graphics.h"
#include "host/bios/view/window_open.h"

namespace bios {

// The first view that takes the screen, one line each.
std::unique_ptr<View> ChooseView(const ViewFacts& f) {
  // A window that cannot be opened is no error: nullptr falls through to the choices below.
  if (f.graphics && f.desktop)
    if (std::unique_ptr<View> window = OpenWindowView()) return window;
  // Comes before the graphics test, so both kinds of screen go to the teletype here.
  if (!f.addressable) return std::make_unique<TeletypeView>();
  if (f.graphics)
    return std::make_unique<TerminalGraphicsView>(f.rows, f.columns,
                                                  TerminalGraphicsView::Abilities{f.color, f.fullwidth});
  return std::make_unique<TerminalView>(f.rows, f.columns, f.color);
}

}  // namespace bios
