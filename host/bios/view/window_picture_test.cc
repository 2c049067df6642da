#include "host/bios/view/window_picture.h"

#include <gtest/gtest.h>

#include "host/bios/screen/graphics_mode_for_test.h"

namespace {

TEST(WindowPictureTest, LargestWholeScaleCentredAtLeastOne) {
  struct Case {
    int window_width, window_height;
    bios::Placement want;
  } cases[] = {
      {640, 480, {1, 0, 0, 640, 480}},
      {1024, 768, {1, 192, 144, 640, 480}},
      {1280, 1024, {2, 0, 32, 1280, 960}},
      {1400, 1050, {2, 60, 45, 1280, 960}},
      {1920, 1080, {2, 320, 60, 1280, 960}},
      {3840, 2160, {4, 640, 120, 2560, 1920}},
      {1919, 1440, {2, 319, 240, 1280, 960}},  // a factor must fit both ways
      {600, 400, {1, -20, -40, 640, 480}},     // smaller than the picture: one to one, centred
  };
  for (const Case& c : cases)
    EXPECT_EQ(bios::PlacePicture(c.window_width, c.window_height, 640, 480), c.want)
        << c.window_width << "x" << c.window_height;
}

TEST(WindowPictureTest, PaintsTheAreaInPaletteColoursAndLeavesTheRest) {
  bios::GraphicsScreen screen;
  screen.Start(bios::ModeForTest(16, 4));
  screen.SetPaletteEntry(0, 1);  // blue background
  screen.DrawText(0, 0, "\xdb\xdb", 1, 14);  // two full blocks: yellow over x 0..15, y 0..3
  std::vector<uint32_t> argb(16 * 4, 0x12345678u);
  bios::PaintArgb(screen, bios::Rect{4, 1, 12, 3}, &argb);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 16; ++x) {
      const bool inside = x >= 4 && x < 12 && y >= 1 && y < 3;
      const uint32_t want = inside ? 0xFF000000u | screen.PaletteRgb(screen.Pixel(x, y))
                                   : 0x12345678u;
      EXPECT_EQ(argb[static_cast<size_t>(y * 16 + x)], want) << x << "," << y;
    }
  EXPECT_EQ(argb[1 * 16 + 4], 0xFFFFFF55u);  // yellow
  screen.Clear();
  bios::PaintArgb(screen, bios::Rect{-5, -5, 100, 100}, &argb);  // clipped to the screen
  for (uint32_t pixel : argb) EXPECT_EQ(pixel, 0xFF0000AAu);  // the blue of palette entry 0
}

}  // namespace
