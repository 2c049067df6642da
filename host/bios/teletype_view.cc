#include "host/bios/teletype_view.h"

#include "host/terminal/cp437.h"
#include "host/terminal/terminal.h"

namespace bios {
namespace {

// The text screen's bytes: CR, LF, BS and BEL move the teletype (a BEL where it was written,
// so no second one for the beep); every other byte is its glyph.
std::string TextBytes(const Frame& frame) {
  std::string out;
  for (char c : frame.written) {
    const uint8_t ch = static_cast<uint8_t>(c);
    if (ch == 7 || ch == 8 || ch == 10 || ch == 13) out += c;
    else out += term::Cp437ToUtf8(ch);
  }
  return out;
}

// Text drawn on the graphics screen: controls move the teletype; every drawn byte is its
// glyph, a control code too.
std::string GraphicsBytes(const Frame& frame) {
  std::string out;
  for (const DrawnChar& drawn : frame.graphics->drawn_text()) {
    if (drawn.control) out += static_cast<char>(drawn.ch);
    else if (drawn.ch == 0) out += ' ';
    else out += term::Cp437ToUtf8(drawn.ch);
  }
  if (frame.beep) out += '\a';
  return out;
}

}  // namespace

std::string TeletypeView::Update(const Frame& frame) {
  if (frame.graphics != nullptr) return GraphicsBytes(frame);
  return TextBytes(frame);
}

int TeletypeView::Show(const Frame& frame) {
  const std::string out = Update(frame);
  return out.empty() ? 0 : term::Write(out);
}

}  // namespace bios
