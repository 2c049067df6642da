// The graphics screen on a terminal that cannot address the cursor: a teletype. Text drawn
// on the screen is written as a line in drawing order, the echo as it is typed, and no
// escape sequence is ever sent.
#ifndef HOST_BIOS_TERMINAL_VIEW_TELETYPE_H_
#define HOST_BIOS_TERMINAL_VIEW_TELETYPE_H_

#include <string>

#include "host/bios/video_view.h"

namespace bios {

class TeletypeGraphicsView : public GraphicsView {
 public:
  // The bytes that write what was drawn since the last frame.
  static std::string Update(const GraphicsFrame& frame);

  void Show(const GraphicsFrame& frame) override;
  void Invalidate() override {}  // a teletype cannot show anything again
  void Close() override {}
};

}  // namespace bios

#endif  // HOST_BIOS_TERMINAL_VIEW_TELETYPE_H_
