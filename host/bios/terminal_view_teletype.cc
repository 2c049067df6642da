#include "host/bios/terminal_view_teletype.h"

#include "host/terminal/cp437.h"
#include "host/terminal/terminal.h"

namespace bios {

std::string TeletypeGraphicsView::Update(const GraphicsFrame& frame) {
  std::string out;
  if (frame.screen == nullptr) return out;
  // Controls move the teletype; every drawn byte is its glyph, a control code too.
  for (const DrawnChar& drawn : frame.screen->drawn_text()) {
    if (drawn.control) out += static_cast<char>(drawn.ch);
    else if (drawn.ch == 0) out += ' ';
    else out += term::Cp437ToUtf8(drawn.ch);
  }
  if (frame.beep) out += '\a';
  return out;
}

void TeletypeGraphicsView::Show(const GraphicsFrame& frame) {
  const std::string out = Update(frame);
  if (!out.empty()) term::Write(out);
}

}  // namespace bios
