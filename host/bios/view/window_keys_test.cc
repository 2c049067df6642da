/*
 * Builds SDL events by hand, without opening a window, and checks what TranslateWindowEvent()
 * makes of them. One test covers events that give keys or nothing, the other those that concern
 * the break, the window's end or its picture. Text(), KeyDown() and Window() fill only the fields
 * the translation reads.
 */
#include "host/bios/view/window_keys.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

SDL_Event Text(const char* utf8) {
  SDL_Event event{};
  event.type = SDL_TEXTINPUT;
  // At most size - 1 bytes are copied into a zeroed event, so the text stays terminated even when
  // it is cut.
  strncpy(event.text.text, utf8, sizeof event.text.text - 1);
  return event;
}

SDL_Event KeyDown(SDL_Keycode sym, Uint16 mod = KMOD_NONE) {
  SDL_Event event{};
  event.type = SDL_KEYDOWN;
  event.key.keysym.sym = sym;
  event.key.keysym.mod = mod;
  return event;
}

SDL_Event Window(Uint8 what) {
  SDL_Event event{};
  event.type = SDL_WINDOWEVENT;
  event.window.event = what;
  return event;
}

// The keys as a string: the code page 437 byte of each, '*' for an extended key.
std::string Keys(const std::vector<bios::Key>& keys) {
  std::string out;
  for (const bios::Key& key : keys) out += key.extended ? '*' : static_cast<char>(key.ascii);
  return out;
}

// Ctrl is tried with the left and the right modifier, since either one must count.
TEST(WindowKeysTest, KeysAsTheTerminalGivesThem) {
  struct Case {
    const char* what;
    SDL_Event event;
    std::string keys;
  } cases[] = {
      {"ascii text", Text("Ab 1"), "Ab 1"},
      {"e acute is 0x82, pound 0x9C", Text("\xc3\xa9\xc2\xa3"), "\x82\x9c"},
      {"no code page 437 form", Text("\xe2\x82\xac" "x"), "x"},  // the euro sign is dropped
      {"Return", KeyDown(SDLK_RETURN), "\r"},
      {"keypad Enter", KeyDown(SDLK_KP_ENTER), "\r"},
      {"Backspace", KeyDown(SDLK_BACKSPACE), "\b"},
      {"Esc", KeyDown(SDLK_ESCAPE), "\x1b"},
      {"Tab", KeyDown(SDLK_TAB), "\t"},
      {"Ctrl-Z is byte 26", KeyDown(SDLK_z, KMOD_LCTRL), "\x1a"},
      {"Ctrl-A is byte 1", KeyDown(SDLK_a, KMOD_RCTRL), "\x01"},
      {"arrow", KeyDown(SDLK_LEFT), "*"},
      {"function key", KeyDown(SDLK_F10), "*"},
      {"Delete", KeyDown(SDLK_DELETE), "*"},
      {"a letter's key press: its text comes as text input", KeyDown(SDLK_a), ""},
      {"Shift alone", KeyDown(SDLK_LSHIFT, KMOD_LSHIFT), ""},
  };
  for (const Case& c : cases) {
    std::vector<bios::Key> keys;
    // Keys are reported only through the vector; the verdict stays kNone even when a key was
    // added.
    EXPECT_EQ(bios::TranslateWindowEvent(c.event, &keys), bios::WindowEvent::kNone) << c.what;
    EXPECT_EQ(Keys(keys), c.keys) << c.what;
  }
}

// The last two cases are the counterparts: a focus change and a c without Ctrl must cause neither
// a break nor a repaint.
TEST(WindowKeysTest, BreakCloseAndRepaint) {
  struct Case {
    const char* what;
    SDL_Event event;
    bios::WindowEvent want;
  } cases[] = {
      {"Ctrl-C", KeyDown(SDLK_c, KMOD_LCTRL), bios::WindowEvent::kBreak},
      {"Ctrl-Break", KeyDown(SDLK_PAUSE, KMOD_RCTRL), bios::WindowEvent::kBreak},
      {"close button", Window(SDL_WINDOWEVENT_CLOSE), bios::WindowEvent::kClose},
      {"quit", SDL_Event{SDL_QUIT}, bios::WindowEvent::kClose},
      {"uncovered", Window(SDL_WINDOWEVENT_EXPOSED), bios::WindowEvent::kRepaint},
      {"resized", Window(SDL_WINDOWEVENT_SIZE_CHANGED), bios::WindowEvent::kRepaint},
      {"focus", Window(SDL_WINDOWEVENT_FOCUS_GAINED), bios::WindowEvent::kNone},
      {"plain c", KeyDown(SDLK_c), bios::WindowEvent::kNone},
  };
  for (const Case& c : cases) {
    std::vector<bios::Key> keys;
    EXPECT_EQ(bios::TranslateWindowEvent(c.event, &keys), c.want) << c.what;
    // A break must not leave byte 3 behind as a key as well.
    EXPECT_TRUE(keys.empty()) << c.what;
  }
}

}  // namespace
