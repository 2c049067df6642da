/*
 * Hands out the tail of a screen's drawing list from a remembered position, going back to the
 * first entry when that position no longer fits the list.
 */
#include "host/bios/screen/drawn_reader.h"

#include <vector>

#include "host/bios/screen/graphics_screen.h"

namespace bios {

std::span<const DrawnChar> DrawnReader::Next(const GraphicsScreen& screen, bool* again) {
  const std::vector<DrawnChar>& drawn = screen.drawn();
  const bool restart =
      &screen != screen_ || screen.mode_count() != mode_count_ || taken_ > drawn.size();
  if (restart) {
    screen_ = &screen;
    mode_count_ = screen.mode_count();
    taken_ = 0;
  }
  if (again != nullptr) *again = restart;
  // The span points into the screen's own vector, so use it up before anything more is drawn
  // there.
  const std::span<const DrawnChar> since(drawn.data() + taken_, drawn.size() - taken_);
  taken_ = drawn.size();
  return since;
}

}  // namespace bios
