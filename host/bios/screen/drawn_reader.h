// Where a reader of a graphics screen's drawn characters stands, so that each frame takes
// only what was drawn since the last: it starts again from the first on another screen or
// in a new mode.
#ifndef HOST_BIOS_SCREEN_DRAWN_READER_H_
#define HOST_BIOS_SCREEN_DRAWN_READER_H_

#include <cstddef>
#include <span>

namespace bios {

class GraphicsScreen;
struct DrawnChar;

class DrawnReader {
 public:
  // What was drawn since the last call; all of it after a start again (then *again true).
  std::span<const DrawnChar> Next(const GraphicsScreen& screen, bool* again = nullptr);

 private:
  const GraphicsScreen* screen_ = nullptr;
  unsigned mode_count_ = 0;
  size_t taken_ = 0;
};

}  // namespace bios

#endif  // HOST_BIOS_SCREEN_DRAWN_READER_H_
