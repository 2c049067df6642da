// The one place where a view is chosen for a screen, from the facts.
#ifndef HOST_BIOS_VIEW_VIEW_CHOICE_H_
#define HOST_BIOS_VIEW_VIEW_CHOICE_H_

#include <memory>

#include "host/bios/view/view.h"

namespace bios {

struct ViewFacts {
  bool graphics = false;     // the screen to show is the graphics screen
  bool addressable = false;  // the terminal can place the cursor (else: a teletype, or none)
  bool color = false;        // the terminal shows 16 colours
  bool fullwidth = false;    // fullwidth forms show two cells wide
  int rows = 25;             // the terminal's size
  int columns = 80;
  bool desktop = false;      // a desktop takes a window (graphics only)
};

std::unique_ptr<View> ChooseView(const ViewFacts& facts);

}  // namespace bios

#endif  // HOST_BIOS_VIEW_VIEW_CHOICE_H_
