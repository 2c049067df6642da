// The BIOS keyboard: keys from the terminal (or standard input without one) and from a
// second key source (the desktop window) in a keyboard buffer. Escape sequences of arrow and
// function keys come out as keys without a character; a lone Esc is told from them by a
// short wait for the next byte. The keyboard only reads: what a break, a hang-up or a lost
// screen means is for its caller to decide.
#ifndef HOST_BIOS_KEYS_KEYBOARD_H_
#define HOST_BIOS_KEYS_KEYBOARD_H_

#include <vector>

#include "host/bios/keys/key.h"

namespace bios {

enum class KeyWait {
  kKey,        // *key holds the next key
  kBreak,      // a Ctrl-Break: pending (dos::BreakPending), or Ctrl-C in the key source
  kTerminate,  // a termination request is pending (dos::TerminatePending), or the key
               // source was closed: both end the program as a hang-up does
  kRepaint,    // what the terminal shows was lost or its size changed (resize, resume)
  kEnd,        // no terminal and standard input has ended
};
// Waits for the next key; a break, a termination request or a lost screen ends the wait
// at once.
KeyWait ReadKey(Key* key);
// Empties the keyboard buffer: keys waiting in it and bytes not yet read.
void FlushKeyboard();

// What happened in a key source besides its keys.
enum class SourceEvent {
  kNone,
  kBreak,   // Ctrl-C or Ctrl-Break there
  kClosed,  // it was closed (the window's close button)
};

// A second source of keys beside the terminal (the desktop window). While one is set, the
// wait for a key looks at it every few milliseconds, and the end of standard input no
// longer ends the wait.
class KeySource {
 public:
  virtual ~KeySource() = default;
  // Appends the keys that came, waiting up to wait_ms for something to happen (0: none);
  // returns a close or a break among them (a close before a break).
  virtual SourceEvent Poll(int wait_ms, std::vector<Key>* keys) = 0;
};
// nullptr: the terminal alone.
void SetKeySource(KeySource* source);

}  // namespace bios

#endif  // HOST_BIOS_KEYS_KEYBOARD_H_
