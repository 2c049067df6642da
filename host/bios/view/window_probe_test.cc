/*
 * Runs a table of SDL_VIDEODRIVER values through VideoDriverChoiceAllowsWindow and compares each
 * answer with the expected one; SDL is never loaded, so the test needs no display.
 */
#include "host/bios/view/window_probe.h"

#include <gtest/gtest.h>

namespace {

TEST(WindowProbeTest, OnlyDesktopDriversOpenAWindow) {
  struct Case {
    const char* sdl_videodriver;
    bool window;
  } cases[] = {
      {nullptr, true},          {"", true},
      {"x11", true},            {"X11", true},
      {"wayland", true},        {"wayland,x11", true},
      {"offscreen", false},     {"dummy", false},
      {"kmsdrm", false},        {"none", false},
      {"x11,offscreen", false}, {"x11,", false},  // an empty name is no desktop driver
      {"x1", false},            {"x11 ", false},
  };
  // EXPECT_EQ lets the remaining rows run after a mismatch.
  for (const Case& c : cases)
    EXPECT_EQ(bios::VideoDriverChoiceAllowsWindow(c.sdl_videodriver), c.window)
        << (c.sdl_videodriver != nullptr ? c.sdl_videodriver : "(unset)");
}

}  // namespace
