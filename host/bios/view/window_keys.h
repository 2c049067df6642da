// What an event of the desktop window means to the keyboard and the view: keys in code page
// 437 as the terminal gives them (text input, Enter, Backspace, Esc, Tab, Ctrl with a letter,
// extended keys), Ctrl-C (or Ctrl-Break) as the break, the close button as the end of the
// program, and exposures that want the picture again.
#ifndef HOST_BIOS_VIEW_WINDOW_KEYS_H_
#define HOST_BIOS_VIEW_WINDOW_KEYS_H_

#include <SDL.h>

#include <vector>

#include "host/bios/keys/key.h"

namespace bios {

enum class WindowEvent {
  kNone,     // nothing for the program (or only keys, appended to *keys)
  kBreak,    // Ctrl-C or Ctrl-Break
  kClose,    // the close button or the window manager's close
  kRepaint,  // the window was uncovered, shown or resized
};
WindowEvent TranslateWindowEvent(const SDL_Event& event, std::vector<Key>* keys);

}  // namespace bios

#endif  // HOST_BIOS_VIEW_WINDOW_KEYS_H_
