// A screen on a terminal that cannot address the cursor (or on standard output without a
// terminal): a teletype, no escape sequence ever sent. The text screen's bytes are written as
// they came; on the graphics screen, text drawn is written as a line in drawing order, the
// echo as it is typed.
#ifndef HOST_BIOS_VIEW_TELETYPE_VIEW_H_
#define HOST_BIOS_VIEW_TELETYPE_VIEW_H_

#include <string>

#include "host/bios/screen/drawn_reader.h"
#include "host/bios/view/view.h"

namespace bios {

class TeletypeView : public View {
 public:
  // The bytes that write what came since the last frame.
  std::string Update(const Frame& frame);

  int Show(const Frame& frame) override;
  void Invalidate() override {}  // a teletype cannot show anything again
  void Close() override {}

 private:
  std::string GraphicsBytes(const Frame& frame);

  DrawnReader written_;  // how far the graphics screen's drawing has been written
};

}  // namespace bios

#endif  // HOST_BIOS_VIEW_TELETYPE_VIEW_H_
