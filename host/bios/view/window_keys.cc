/*
 * Turns one SDL event into keys appended to *keys and a verdict for the caller. Characters come
 * from text input events, which already reflect layout and Shift; key presses add only keys that
 * bring no text, so a typed letter is not entered twice.
 */
#include "host/bios/view/window_keys.h"

#include <cstdint>

#include "host/terminal/cp437.h"

namespace bios {
namespace {

// UTF-8 text typed in the window as code page 437 keys; characters without a code page 437
// form are dropped, as from the terminal.
void TextKeys(const char* text, std::vector<Key>* keys) {
  // Holds a started sequence between bytes: C3 A9 yields nothing at C3, then one code point at A9,
  // which becomes key 0x82. A sequence must be complete within one event.
  term::Utf8Decoder decoder;
  for (const char* p = text; *p != '\0'; ++p) {
    uint32_t code_point = 0;
    uint8_t byte = 0;
    if (decoder.Feed(static_cast<uint8_t>(*p), &code_point) ==
            term::Utf8Decoder::Result::kCodePoint &&
        code_point >= 0x20 && code_point != 0x7F && term::Cp437FromUnicode(code_point, &byte))
      keys->push_back(Key{byte, false});
  }
}

bool IsExtended(SDL_Keycode sym) {
  switch (sym) {
    case SDLK_UP: case SDLK_DOWN: case SDLK_LEFT: case SDLK_RIGHT:
    case SDLK_HOME: case SDLK_END: case SDLK_PAGEUP: case SDLK_PAGEDOWN:
    case SDLK_INSERT: case SDLK_DELETE:
      return true;
    default:
      return sym >= SDLK_F1 && sym <= SDLK_F12;
  }
}

// A key press that gives no text input: the keys the terminal sends as control bytes or
// escape sequences.
WindowEvent KeyDown(const SDL_KeyboardEvent& key, std::vector<Key>* keys) {
  const SDL_Keycode sym = key.keysym.sym;
  const bool ctrl = (key.keysym.mod & KMOD_CTRL) != 0;
  // Must stand before the letter range, where Ctrl-C would become byte 3 instead of the break.
  if (ctrl && (sym == SDLK_c || sym == SDLK_PAUSE)) return WindowEvent::kBreak;
  if (ctrl && sym >= SDLK_a && sym <= SDLK_z) {
    // Ctrl-A gives 1 and Ctrl-Z gives 26.
    keys->push_back(Key{static_cast<uint8_t>(sym - SDLK_a + 1), false});
    return WindowEvent::kNone;
  }
  switch (sym) {
    case SDLK_RETURN: case SDLK_KP_ENTER: keys->push_back(Key{kEnter, false}); break;
    case SDLK_BACKSPACE: keys->push_back(Key{kBackspace, false}); break;
    case SDLK_ESCAPE: keys->push_back(Key{kEsc, false}); break;
    case SDLK_TAB: keys->push_back(Key{kTab, false}); break;
    default:
      // Extended keys all give the same key, with character 0 and the flag set. A plain letter
      // adds nothing here, as its text event follows.
      if (IsExtended(sym)) keys->push_back(Key{0, true});
  }
  return WindowEvent::kNone;
}

}  // namespace

WindowEvent TranslateWindowEvent(const SDL_Event& event, std::vector<Key>* keys) {
  switch (event.type) {
    case SDL_QUIT:
      return WindowEvent::kClose;
    case SDL_TEXTINPUT:
      TextKeys(event.text.text, keys);
      return WindowEvent::kNone;
    case SDL_KEYDOWN:
      return KeyDown(event.key, keys);
    case SDL_WINDOWEVENT:
      // Window events not listed, such as a focus change, leave this switch and count as nothing.
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          return WindowEvent::kClose;
        case SDL_WINDOWEVENT_EXPOSED: case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_SIZE_CHANGED: case SDL_WINDOWEVENT_RESTORED:
          return WindowEvent::kRepaint;
      }
      return WindowEvent::kNone;
  }
  return WindowEvent::kNone;
}

}  // namespace bios
