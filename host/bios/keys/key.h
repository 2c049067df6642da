// A key as the keyboard service gives it.
#ifndef HOST_BIOS_KEYS_KEY_H_
#define HOST_BIOS_KEYS_KEY_H_

#include <cstdint>

namespace bios {

// A code page 437 character, or none for extended keys (arrows, function keys, Alt
// combinations).
struct Key {
  uint8_t ascii = 0;
  bool extended = false;
};

// The characters of the keys that edit and end a line, as the keyboard gives them from a
// terminal or a window.
constexpr uint8_t kBackspace = 8;
constexpr uint8_t kTab = 9;
constexpr uint8_t kEnter = 13;
constexpr uint8_t kEsc = 27;

}  // namespace bios

#endif  // HOST_BIOS_KEYS_KEY_H_
