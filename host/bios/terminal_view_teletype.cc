#include "host/bios/terminal_view_teletype.h"

#include "host/terminal/cp437.h"
#include "host/terminal/terminal.h"

namespace bios {

std::string TeletypeGraphicsView::Update(const GraphicsFrame& frame) {
  std::string out;
  if (frame.screen == nullptr) return out;
  for (char c : frame.screen->drawn_text()) {
    const uint8_t ch = static_cast<uint8_t>(c);
    if (ch == '\r' || ch == '\n' || ch == '\b') out += c;
    else if (ch == 0) out += ' ';
    else out += cp437::ToUtf8(ch);
  }
  if (frame.beep) out += '\a';
  return out;
}

void TeletypeGraphicsView::Show(const GraphicsFrame& frame) {
  const std::string out = Update(frame);
  if (!out.empty()) term::Write(out);
}

}  // namespace bios
