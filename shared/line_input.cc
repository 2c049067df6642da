/*
 * Edits one line in place in the caller's buffer, with length_ alone marking where the line ends.
 * Removing a character lowers length_ but leaves the byte, which is what lets Recall bring it
 * back. Take turns each key into such steps, and Enter goes through Finish for the line end.
 */
#include "shared/line_input.h"

#include "host/bios/keys/key.h"

namespace crt {
namespace {

using bios::kBackspace;
using bios::kEnter;
using bios::kEsc;
constexpr uint8_t kCtrlA = 1;
constexpr uint8_t kCtrlD = 4;
constexpr uint8_t kCtrlF = 6;
constexpr uint8_t kCtrlS = 19;

}  // namespace

void LineInput::RemoveLast(std::string* echo) {
  if (length_ == 0) return;
  --length_;
  *echo += "\b \b";
}

// One character the buffer still holds behind the line, up to a control character.
bool LineInput::Recall(std::string* echo) {
  // An earlier line's CR (13) stops the recall, as does a 0 in a zeroed buffer.
  if (length_ >= MaxChars() || buffer_[length_] < 32) return false;
  *echo += char(buffer_[length_++]);
  return true;
}

bool LineInput::Take(const bios::Key& key, std::string* echo) {
  if (key.extended) return false;
  uint8_t ch = key.ascii;
  if (ch >= 32) {
    if (length_ < MaxChars()) {
      buffer_[length_++] = ch;
      *echo += char(ch);
    }
    return false;
  }
  switch (ch) {
    case kBackspace:
    case kCtrlS:
      RemoveLast(echo);
      return false;
    case kEsc:
    case kCtrlA:
      while (length_ > 0) RemoveLast(echo);
      return false;
    case kCtrlD:
      Recall(echo);
      return false;
    case kCtrlF:
      while (Recall(echo)) {
      }
      return false;
    case kEnter:
      *echo += "\r\n";
      Finish();
      return true;
  }
  return false;  // every other control key
}

// MaxChars keeps two bytes free, so CR LF fits behind even a full line.
void LineInput::Finish() {
  buffer_[length_++] = '\r';
  buffer_[length_++] = '\n';
}

}  // namespace crt
