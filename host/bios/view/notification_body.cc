/*
 * Escapes a code page 437 message one byte at a time and never rescans its output, so an ampersand
 * it adds is not escaped again.
 */
#include "host/bios/view/notification_view.h"

#include <cstdint>

#include "host/terminal/cp437.h"

namespace bios {

std::string NotificationBody(std::string_view message) {
  std::string body;
  for (const char c : message) {
    switch (c) {
      case '&': body += "&amp;"; break;
      case '<': body += "&lt;"; break;
      case '>': body += "&gt;"; break;
      default: body += term::Cp437ToUtf8(static_cast<uint8_t>(c));
    }
  }
  return body;
}

}  // namespace bios
