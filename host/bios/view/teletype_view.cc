#include "host/bios/view/teletype_view.h"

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

}  // namespace

// Text drawn on the graphics screen since the last frame: controls move the teletype; every
// drawn byte is its glyph, a control code too.
std::string TeletypeView::GraphicsBytes(const Frame& frame) {
  std::string out;
  for (const DrawnChar& d : written_.Next(*frame.graphics)) {
    if (d.kind == DrawnChar::Kind::kClear) continue;
    if (d.control()) out += static_cast<char>(d.ch);
    else if (d.ch == 0) out += ' ';
    else out += term::Cp437ToUtf8(d.ch);
  }
  if (frame.beep) out += '\a';
  return out;
}

std::string TeletypeView::Update(const Frame& frame) {
  if (frame.graphics != nullptr) return GraphicsBytes(frame);
  return TextBytes(frame);
}

int TeletypeView::Show(const Frame& frame) {
  const std::string out = Update(frame);
  return out.empty() ? 0 : term::Write(out);
}

}  // namespace bios
