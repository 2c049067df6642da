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

}  // namespace bios

#endif  // HOST_BIOS_KEYS_KEY_H_
