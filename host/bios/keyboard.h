// The BIOS keyboard: keys from the terminal (or standard input without one) in a keyboard
// buffer. Escape sequences of arrow and function keys come out as keys without a
// character; a lone Esc is told from them by a short wait for the next byte.
#ifndef HOST_BIOS_KEYBOARD_H_
#define HOST_BIOS_KEYBOARD_H_

#include <cstdint>
#include <vector>

namespace bios {

// A key as the keyboard service gives it: a code page 437 character, or none for
// extended keys (arrows, function keys, Alt combinations).
struct Key {
  uint8_t ascii = 0;
  bool extended = false;
};

enum class KeyWait {
  kKey,        // *key holds the next key
  kBreak,      // a Ctrl-Break is pending (dos::BreakPending)
  kTerminate,  // a termination request is pending (dos::TerminatePending)
  kEnd,        // no terminal and standard input has ended
};
// Waits for the next key; a break or termination request ends the wait at once.
KeyWait ReadKey(Key* key);
// Empties the keyboard buffer: keys waiting in it and bytes not yet read.
void FlushKeyboard();

// A second source of keys beside the terminal (the desktop window). While one is set, the
// wait for a key looks at it every few milliseconds, and the end of standard input no
// longer ends the wait.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Appends the keys that came, waiting up to wait_ms for something to happen (0: none).
  virtual void Poll(int wait_ms, std::vector<Key>* keys) = 0;
};
// nullptr: the terminal alone.
void SetKeySource(KeySource* source);

}  // namespace bios

#endif  // HOST_BIOS_KEYBOARD_H_
