/*
 * Tests the graphics screen by drawing on it and comparing its pixels, changed area and drawing
 * list with what the fonts and colour rules predict. The fixture starts a 640 x 480 mode in 16
 * colours before each of its tests, and some tests call Start again for another mode. Expected
 * glyph pixels are read straight from the font tables, and the PNG test reads its file back with
 * libpng.
 */
#include "host/bios/screen/graphics_screen.h"

#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <cstdio>

#include "fonts/fonts.h"
#include "host/bios/screen/graphics_mode_for_test.h"
#include "host/bios/screen/png_writer.h"

namespace {

bool GlyphBit8x8(uint8_t ch, int row, int bit) {
  return fonts::kFont8x8[ch * 8 + row] & (0x80 >> bit);
}

class GraphicsScreenTest : public testing::Test {
 protected:
  void SetUp() override { screen_.Start(bios::ModeForTest(640, 480, 16)); }
  int CountPixels(int color) const {
    int n = 0;
    for (int y = 0; y < screen_.height(); ++y)
      for (int x = 0; x < screen_.width(); ++x) n += screen_.Pixel(x, y) == color;
    return n;
  }
  bios::GraphicsScreen screen_;
};

TEST_F(GraphicsScreenTest, StartsBlankWholeScreenChangedAndStopsEmpty) {
  EXPECT_EQ(CountPixels(0), 640 * 480);
  // One point just past each edge; 640 and 480 are already outside, since counting starts at 0.
  for (auto [x, y] : {std::pair{-1, 0}, {640, 0}, {0, 480}, {0, -1}}) EXPECT_EQ(screen_.Pixel(x, y), -1);
  EXPECT_EQ(screen_.changed().x2, 640);
  EXPECT_EQ(screen_.changed().y2, 480);
  screen_.Stop();
  EXPECT_EQ(screen_.Pixel(0, 0), -1);
  EXPECT_EQ(screen_.rows(), 0);
  // Stop left the width at 0, on which DrawText returns before it records or marks anything.
  screen_.DrawText(0, 0, "x", 1, 14);  // nothing to draw on
  EXPECT_TRUE(screen_.changed().empty());
}

TEST_F(GraphicsScreenTest, CellGridCountsAPartCellAsWhole) {
  struct Case {
    // Heights that are no multiple of 16 round up: 348 / 16 = 21.75 gives 22 rows, 200 / 16 = 12.5
    // gives 13.
    int width, height, rows, columns;
  } cases[] = {{640, 480, 30, 80}, {720, 348, 22, 90}, {320, 200, 13, 40}, {1, 1, 1, 1}};
  for (const Case& c : cases) {
    screen_.Start(bios::ModeForTest(c.width, c.height, 2));
    EXPECT_EQ(screen_.rows(), c.rows) << c.width << "x" << c.height;
    EXPECT_EQ(screen_.columns(), c.columns) << c.width << "x" << c.height;
  }
}

TEST_F(GraphicsScreenTest, TextIsTheFontScaledBySize) {
  for (int size : {1, 2, 3}) {
    SCOPED_TRACE(size);
    // Text leaves the unset pixels of its glyphs alone, so without the clear the previous size
    // would show through.
    screen_.Clear();
    const std::string text = "Ag\x01";
    screen_.DrawText(10, 20, text, size, 14);
    int drawn = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        bool inside = x >= 10 && x < 10 + 3 * 8 * size && y >= 20 && y < 20 + 8 * size;
        // The position is taken back to a character and a glyph bit: in size 2, x = 40 is 30
        // pixels into the text, so character 30 / 16 = 1 and bit (30 % 16) / 2 = 7.
        bool set = inside && GlyphBit8x8(uint8_t(text[size_t((x - 10) / (8 * size))]),
                                         (y - 20) / size, ((x - 10) % (8 * size)) / size);
        ASSERT_EQ(screen_.Pixel(x, y), set ? 14 : 0) << x << "," << y;
        drawn += set;
      }
    // With blank glyphs the comparison above would pass without showing anything.
    EXPECT_GT(drawn, 0);
  }
}

TEST_F(GraphicsScreenTest, TextIsClippedAtEveryEdge) {
  // Of the first W, 8 of 16 columns and 10 of 16 rows are visible; the second starts at x 648,
  // wholly outside.
  screen_.DrawText(632, 470, "WW", 2, 15);  // crosses the right and the bottom edge
  screen_.DrawText(-8, -8, "WW", 2, 9);     // starts above and left of the screen
  for (int y = 470; y < 480; ++y)
    for (int x = 632; x < 640; ++x)
      EXPECT_EQ(screen_.Pixel(x, y), GlyphBit8x8('W', (y - 470) / 2, (x - 632) / 2) ? 15 : 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 24; ++x) {
      // The text began 8 pixels earlier both ways, so (0, 0) shows row 4, bit 4 of the first W,
      // and x = 8 is where the second one starts.
      bool set = GlyphBit8x8('W', (y + 8) / 2, ((x + 8) % 16) / 2);
      EXPECT_EQ(screen_.Pixel(x, y), set ? 9 : 0) << x << "," << y;
    }
}

TEST_F(GraphicsScreenTest, ColoursBeyondTheModeShowInItsHighestColour) {
  screen_.DrawText(0, 0, "\xdb", 1, 20);  // full block; 20 is colour 4 in 16 colours
  EXPECT_EQ(screen_.Pixel(0, 0), 4);
  screen_.Start(bios::ModeForTest(720, 348, 2));
  // The highest index in 2 colours is 1, so 14 shows as 1, while 0 below stays 0.
  screen_.DrawText(0, 0, "\xdb", 1, 14);
  EXPECT_EQ(screen_.Pixel(0, 0), 1);
  screen_.DrawText(8, 0, "\xdb", 1, 0);
  EXPECT_EQ(screen_.Pixel(8, 0), 0);
}

TEST_F(GraphicsScreenTest, BiosCharacterIsOpaque8x16InTheForeground) {
  // Cell (2, 2) begins at x = 2 * 8 = 16, y = 2 * 16 = 32, right on the first block. The second
  // block, from x 24, shows that the glyph stays within its cell.
  screen_.DrawText(16, 32, "\xdb\xdb", 1, 3);  // under the character: must be overwritten
  screen_.DrawBiosChar(2, 2, 'M', 0x1E);       // yellow on blue: foreground 14, background 0
  for (int y = 32; y < 48; ++y)
    for (int x = 16; x < 24; ++x) {
      bool set = fonts::kFont8x16['M' * 16 + (y - 32)] & (0x80 >> (x - 16));
      EXPECT_EQ(screen_.Pixel(x, y), set ? 14 : 0) << x << "," << y;
    }
  EXPECT_EQ(screen_.Pixel(24, 32), 3);  // the next cell keeps its pixels
}

TEST_F(GraphicsScreenTest, ChangesCoverWhatWasDrawnAndTheTextInOrder) {
  screen_.TakeChanges();
  EXPECT_TRUE(screen_.changed().empty());
  EXPECT_TRUE(screen_.drawn().empty());
  screen_.DrawText(0, 100, "Hi", 2, 14);
  screen_.DrawBiosChar(0, 3, 'k', 7);
  screen_.NoteControl('\b');
  const bios::Rect& r = screen_.changed();
  // The text covers (0, 100) to (32, 116) and the character (24, 0) to (32, 16), so the rectangle
  // around both starts at y 0.
  EXPECT_EQ(r.x1, 0);
  EXPECT_EQ(r.y1, 0);
  EXPECT_GE(r.x2, 32);  // both characters of "Hi"
  EXPECT_GE(r.y2, 116);
  // DrawText adds the CR and LF after "Hi" itself; DrawBiosChar adds none after 'k'.
  const std::vector<std::pair<uint8_t, bool>> want = {
      {'H', false}, {'i', false}, {'\r', true}, {'\n', true}, {'k', false}, {'\b', true}};
  std::vector<std::pair<uint8_t, bool>> drawn;
  for (const bios::DrawnChar& d : screen_.drawn()) drawn.push_back({d.ch, d.control()});
  EXPECT_EQ(drawn, want);
  // Forgets the drawing above, so that the area measured next comes from the palette change alone.
  screen_.TakeChanges();
  screen_.SetPaletteEntry(0, 1);  // every pixel of colour 0 changes colour
  EXPECT_EQ(screen_.changed().x2 - screen_.changed().x1, 640);
  EXPECT_EQ(screen_.changed().y2 - screen_.changed().y1, 480);
}

TEST(HardwareRgbTest, TwoBitsAPrimary) {
  // 62 lacks only bit 0, the blue primary: red and green reach 0xFF and blue keeps 0x55.
  const std::pair<uint8_t, uint32_t> cases[] = {
      {0, 0x000000}, {1, 0x0000AA}, {20, 0xAA5500}, {56, 0x555555}, {62, 0xFFFF55}, {63, 0xFFFFFF}};
  for (auto [hardware, rgb] : cases) EXPECT_EQ(bios::HardwareRgb(hardware), rgb) << int(hardware);
}

TEST_F(GraphicsScreenTest, PngHoldsTheFramebufferInPaletteColours) {
  // Makes the background blue instead of black, so that the background pixels test the palette
  // lookup too.
  screen_.SetPaletteEntry(0, 1);
  screen_.DrawText(0, 0, "\xdb", 1, 14);
  // Inside the build directory, one file a process: test runs may overlap.
  const std::string path =
      TEST_SCRATCH_DIR "/graphics_screen_test-" + std::to_string(getpid()) + ".png";
  ASSERT_TRUE(bios::WriteScreenPng(screen_, path));
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&image, path.c_str()));
  // Set between the two read calls: the first fills in the file's own format, and RGB here makes
  // PNG_IMAGE_SIZE count 3 bytes a pixel.
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  ASSERT_TRUE(png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr));
  // Removed before the comparisons, so a failure in them leaves no file behind.
  remove(path.c_str());
  ASSERT_EQ(image.width, 640u);
  ASSERT_EQ(image.height, 480u);
  for (int y = 0; y < 480; y += 7)
    for (int x = 0; x < 640; x += 5) {
      const uint8_t* p = &rgb[(size_t(y) * 640 + size_t(x)) * 3];
      const uint32_t got = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
      ASSERT_EQ(got, screen_.PaletteRgb(screen_.Pixel(x, y))) << x << "," << y;
    }
  EXPECT_EQ(rgb[0], 0xFF);  // the block's yellow at (0, 0)
  EXPECT_FALSE(bios::WriteScreenPng(screen_, TEST_SCRATCH_DIR "/no-such-directory/x.png"));
  screen_.Stop();
  // A stopped screen has no size and is refused before the path is opened.
  EXPECT_FALSE(bios::WriteScreenPng(screen_, path));
}

}  // namespace
