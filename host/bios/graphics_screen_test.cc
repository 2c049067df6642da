/*
 * Draws into the graphics screen and checks the result in three ways: pixel by pixel against the
 * font tables, as a PNG file read back, and as terminal output that viewtest::Parse turns into
 * cells. The screen is shared by the whole process, so the fixture starts a fresh 640 x 480 one
 * before each test and stops it afterwards. Expected pixels come from the same fonts that were
 * handed to Start. The view tests rest on the 8 x 16 text cell: pixel (x, y) belongs to column x /
 * 8 and row y / 16.
 */
#include "host/bios/graphics_screen.h"
#include "host/bios/png_writer.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "fonts/fonts.h"
#include "host/terminal/cp437.h"
#include "host/bios/view_cells_for_test.h"

namespace {

// Index 14, used by many tests, is hardware colour 62, the yellow that the view shows as
// foreground 93.
constexpr uint8_t kPalette[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// A global, because the listener is a bare function pointer and can carry no state of its own.
int changes = 0;
void CountChange() { ++changes; }

class GraphicsScreenTest : public testing::Test {
 protected:
  void SetUp() override { Start(640, 480, 16); }
  // The listener goes too, so that drawing in a later test does not keep calling CountChange.
  void TearDown() override {
    gfx::SetChangeListener(nullptr);
    gfx::Stop();
  }
  static void Start(int w, int h, int colors) {
    gfx::Start(w, h, colors, kPalette, fonts::kFont8x8, fonts::kFont8x16);
  }
  // A glyph is 8 bytes, one a row, with its leftmost pixel in the top bit: row 3 of 'A' (65) is
  // byte 65 * 8 + 3 = 523. The unsigned parameter keeps characters above 127 from becoming
  // negative indexes.
  static bool GlyphBit8x8(uint8_t ch, int row, int bit) {
    return fonts::kFont8x8[ch * 8 + row] & (0x80 >> bit);
  }
  static int CountPixels(int color) {
    int n = 0;
    for (int y = 0; y < gfx::Height(); ++y)
      for (int x = 0; x < gfx::Width(); ++x) n += gfx::Pixel(x, y) == color;
    return n;
  }
};

TEST_F(GraphicsScreenTest, StartsBlankAndStopsOff) {
  EXPECT_TRUE(gfx::Active());
  EXPECT_EQ(CountPixels(0), 640 * 480);
  EXPECT_EQ(gfx::Pixel(-1, 0), -1);
  EXPECT_EQ(gfx::Pixel(640, 0), -1);
  EXPECT_EQ(gfx::Pixel(0, 480), -1);
  // TearDown stops the screen again, so a second Stop has to be harmless.
  gfx::Stop();
  EXPECT_FALSE(gfx::Active());
  EXPECT_EQ(gfx::Pixel(0, 0), -1);
}

TEST_F(GraphicsScreenTest, TextIsTheFontScaledBySize) {
  for (int size : {1, 2, 3}) {
    SCOPED_TRACE(size);
    gfx::Clear();
    const std::string text = "Ag\x01";
    gfx::DrawText(10, 20, text, size, 14);
    int drawn = 0;
    for (int y = 0; y < 480; ++y)
      for (int x = 0; x < 640; ++x) {
        // At size 2 the three cells cover x 10 to 57 and y 20 to 35.
        bool inside = x >= 10 && x < 10 + 3 * 8 * size && y >= 20 && y < 20 + 8 * size;
        // At size 2, x = 29 is 19 pixels into the text: character 19 / 16 = 1, the 'g', and bit
        // (19 % 16) / 2 = 1. Testing inside first keeps the index within the text.
        bool set = inside && GlyphBit8x8(text[(x - 10) / (8 * size)], (y - 20) / size,
                                         ((x - 10) % (8 * size)) / size);
        ASSERT_EQ(gfx::Pixel(x, y), set ? 14 : 0) << x << "," << y;
        drawn += set;
      }
    // Without this, a font of blank glyphs would pass the comparison.
    EXPECT_GT(drawn, 0);
  }
}

TEST_F(GraphicsScreenTest, TextIsClippedAtEveryEdge) {
  gfx::DrawText(632, 470, "WW", 2, 15);  // crosses the right and the bottom edge
  gfx::DrawText(-8, -8, "WW", 2, 9);     // starts above and left of the screen
  // Of the first W only glyph rows 0 to 4 and bits 0 to 3 fit here; the second would start at x =
  // 648.
  for (int y = 470; y < 480; ++y)
    for (int x = 632; x < 640; ++x)
      EXPECT_EQ(gfx::Pixel(x, y), GlyphBit8x8('W', (y - 470) / 2, (x - 632) / 2) ? 15 : 0);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 24; ++x) {
      // Moves x into the text's own coordinates: x = 0 is bit 4 of the first W, x = 8 is bit 0 of
      // the second.
      int gx = x + 8;
      bool set = GlyphBit8x8('W', (y + 8) / 2, (gx % 16) / 2);
      EXPECT_EQ(gfx::Pixel(x, y), set ? 9 : 0) << x << "," << y;
    }
}

TEST_F(GraphicsScreenTest, ColoursBeyondTheModeShowInItsHighestColour) {
  gfx::DrawText(0, 0, "\xdb", 1, 20);  // full block; 20 is colour 4 in 16 colours
  EXPECT_EQ(gfx::Pixel(0, 0), 4);
  Start(720, 348, 2);
  // With two colours 14 must be limited to 1; taking it modulo 2 would give 0.
  gfx::DrawText(0, 0, "\xdb", 1, 14);
  EXPECT_EQ(gfx::Pixel(0, 0), 1);
  gfx::DrawText(8, 0, "\xdb", 1, 0);
  EXPECT_EQ(gfx::Pixel(8, 0), 0);
}

TEST_F(GraphicsScreenTest, BiosCharacterIsOpaque8x16InTheForeground) {
  gfx::DrawText(16, 32, "\xdb\xdb", 1, 3);  // under the character: must be overwritten
  // Cell (2, 2) has its top-left pixel at x = 2 * 8 = 16, y = 2 * 16 = 32.
  gfx::DrawBiosChar(2, 2, 'M', 0x1E);      // yellow on blue: foreground 14, background 0
  for (int y = 32; y < 48; ++y)
    for (int x = 16; x < 24; ++x) {
      bool set = fonts::kFont8x16['M' * 16 + (y - 32)] & (0x80 >> (x - 16));
      EXPECT_EQ(gfx::Pixel(x, y), set ? 14 : 0) << x << "," << y;
    }
  EXPECT_EQ(gfx::Pixel(24, 32), 3);  // the next cell keeps its pixels
}

TEST_F(GraphicsScreenTest, ListenerHearsEveryChange) {
  changes = 0;
  gfx::SetChangeListener(CountChange);
  // Start comes after the listener is set, so it is the first of the five changes counted.
  Start(640, 480, 16);
  gfx::SetPaletteEntry(0, 1);
  gfx::DrawText(0, 0, "x", 2, 14);
  gfx::DrawBiosChar(0, 0, 'a', 7);
  gfx::Clear();
  EXPECT_EQ(changes, 5);
  // Empty text touches no pixel and so must not be reported.
  gfx::DrawText(0, 0, "", 2, 14);
  EXPECT_EQ(changes, 5);
}

TEST_F(GraphicsScreenTest, HardwareColoursAsRgb) {
  EXPECT_EQ(gfx::HardwareRgb(0), 0x000000u);
  EXPECT_EQ(gfx::HardwareRgb(1), 0x0000AAu);
  // 20 is binary 010100: bit 2 gives red its AA and bit 4 gives green its 55. The low three bits
  // add AA to blue, green and red, the high three add 55.
  EXPECT_EQ(gfx::HardwareRgb(20), 0xAA5500u);  // brown
  EXPECT_EQ(gfx::HardwareRgb(62), 0xFFFF55u);  // yellow
  EXPECT_EQ(gfx::HardwareRgb(63), 0xFFFFFFu);
}

TEST_F(GraphicsScreenTest, PngHoldsTheFramebufferInPaletteColours) {
  gfx::SetPaletteEntry(0, 1);
  gfx::DrawText(0, 0, "\xdb", 1, 14);
  const std::string path = testing::TempDir() + "/screen.png";
  ASSERT_TRUE(gfx::WritePng(path));
  std::ifstream in(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(in)), {});
  // 33 bytes are the 8-byte signature and the whole IHDR chunk: length 4, type 4, data 13,
  // checksum 4. The fixed offsets below depend on it.
  ASSERT_GT(bytes.size(), 33u);
  EXPECT_EQ(bytes.substr(0, 8), "\x89PNG\r\n\x1a\n");
  EXPECT_EQ(bytes.substr(12, 4), "IHDR");
  // PNG numbers are big-endian. The casts stop a char of 0x80 or more from spreading its sign over
  // the higher bytes.
  auto be32 = [&](size_t at) {
    return (uint8_t(bytes[at]) << 24) | (uint8_t(bytes[at + 1]) << 16) |
           (uint8_t(bytes[at + 2]) << 8) | uint8_t(bytes[at + 3]);
  };
  EXPECT_EQ(be32(16), 640u);
  EXPECT_EQ(be32(20), 480u);
  EXPECT_EQ(bytes[24], 8);  // bit depth
  EXPECT_EQ(bytes[25], 2);  // RGB
  remove(path.c_str());
  EXPECT_FALSE(gfx::WritePng("/nonexistent-dir/x.png"));
}

// The terminal view.

TEST_F(GraphicsScreenTest, ViewPaintsEveryCellInTheBackground) {
  gfx::SetPaletteEntry(0, 1);  // blue
  // The picture is exactly 30 x 80 cells. The second size cuts rows off; the third has cells
  // beyond the picture, which must get the background as well.
  for (auto [rows, columns] : {std::pair{30, 80}, std::pair{25, 80}, std::pair{40, 100}}) {
    SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(columns));
    viewtest::Screen s = viewtest::Parse(gfx::RenderTerminalView(rows, columns, true), rows, columns);
    EXPECT_FALSE(s.stray_control);
    EXPECT_FALSE(s.overflow);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < columns; ++c) {
        ASSERT_EQ(s.at(r, c).ch, uint32_t{' '}) << r << "," << c;
        ASSERT_EQ(s.at(r, c).bg, 44) << r << "," << c;
      }
    // One colour change for the whole screen, one reset at the end.
    EXPECT_EQ(s.sgr_count, 3);
  }
}

TEST_F(GraphicsScreenTest, ViewShowsLargeTextFullwidthAtItsCell) {
  gfx::SetPaletteEntry(0, 1);
  // Size 2 makes each character 16 x 16 pixels, two columns by one row, which is the shape of a
  // fullwidth character. y = 100 falls in row 100 / 16 = 6.
  gfx::DrawText(0, 100, "Hi there!", 2, 14);
  gfx::DrawText(16, 200, "\x82\x1b", 2, 10);  // é and ESC: ordinary forms and a blank
  viewtest::Screen s = viewtest::Parse(gfx::RenderTerminalView(30, 80, true), 30, 80);
  EXPECT_FALSE(s.stray_control);
  const std::string text = "Hi there!";
  for (size_t i = 0; i < text.size(); ++i) {
    const viewtest::Cell& cell = s.at(6, 2 * i);
    // Fullwidth forms follow ASCII order from '!' at 0xFF01, so 'H' (0x48) is 0xFF28. The space
    // has its own code, 0x3000.
    uint32_t want = text[i] == ' ' ? 0x3000 : 0xFF01 + (text[i] - 0x21);
    EXPECT_EQ(cell.ch, want) << i;
    EXPECT_EQ(cell.fg, 93) << i;
    EXPECT_EQ(cell.bg, 44) << i;
    EXPECT_TRUE(s.at(6, 2 * i + 1).pad);
  }
  // Nine characters of two columns end at column 17, so 18 is the first cell after the text.
  EXPECT_EQ(s.at(6, 18).ch, uint32_t{' '});
  EXPECT_EQ(s.at(6, 18).bg, 44);
  EXPECT_EQ(s.at(12, 2).ch, 0xE9u);  // é
  EXPECT_EQ(s.at(12, 2).fg, 92);     // light green
  EXPECT_EQ(s.at(12, 3).ch, uint32_t{' '});
  EXPECT_EQ(s.at(12, 4).ch, 0x2190u);  // ESC shows as its glyph, an arrow
  EXPECT_EQ(s.at(12, 5).ch, uint32_t{' '});
  EXPECT_EQ(s.at(12, 6).ch, uint32_t{' '});
}

TEST_F(GraphicsScreenTest, ViewShowsBiosCharactersAsOrdinaryOnes) {
  gfx::SetPaletteEntry(0, 1);
  gfx::DrawBiosChar(0, 0, 'k', 0x07);
  gfx::DrawBiosChar(0, 1, 0x1b, 0x0E);
  gfx::DrawBiosChar(0, 2, 0, 0x0E);
  // The bottom right cell: writing there must not run past the end of the screen.
  gfx::DrawBiosChar(29, 79, 0xB0, 0x0C);
  viewtest::Screen s = viewtest::Parse(gfx::RenderTerminalView(30, 80, true), 30, 80);
  EXPECT_FALSE(s.stray_control);
  EXPECT_FALSE(s.overflow);
  EXPECT_EQ(s.at(0, 0).ch, uint32_t{'k'});
  EXPECT_EQ(s.at(0, 0).fg, 37);
  EXPECT_EQ(s.at(0, 1).ch, 0x2190u);
  EXPECT_EQ(s.at(0, 1).fg, 93);
  EXPECT_EQ(s.at(0, 2).ch, uint32_t{' '});
  EXPECT_EQ(s.at(29, 79).ch, cp437::ToUnicode(0xB0));
  EXPECT_EQ(s.at(29, 79).fg, 91);
  EXPECT_EQ(s.at(29, 79).bg, 44);
}

TEST_F(GraphicsScreenTest, WritingIntoHalfAFullwidthCharacterBlanksTheOtherHalf) {
  gfx::DrawText(0, 0, "AB", 2, 14);       // A at columns 0-1, B at 2-3
  gfx::DrawBiosChar(0, 1, 'x', 7);        // right half of A
  gfx::DrawText(16, 16, "CD", 2, 14);     // row 1: C at 2-3, D at 4-5
  gfx::DrawText(24, 16, "E", 2, 14);      // E at 3-4: over C's right half and D's left
  viewtest::Screen s = viewtest::Parse(gfx::RenderTerminalView(30, 80, true), 30, 80);
  // A fullwidth character cannot be shown by half, so what is left of A turns blank.
  EXPECT_EQ(s.at(0, 0).ch, uint32_t{' '});
  EXPECT_EQ(s.at(0, 1).ch, uint32_t{'x'});
  EXPECT_EQ(s.at(0, 2).ch, 0xFF22u);  // B untouched
  EXPECT_EQ(s.at(1, 2).ch, uint32_t{' '});
  EXPECT_EQ(s.at(1, 3).ch, 0xFF25u);
  // E took D's left column, 4, so D's right column is blanked in turn.
  EXPECT_EQ(s.at(1, 5).ch, uint32_t{' '});
}

TEST_F(GraphicsScreenTest, ViewKeepsToTheTerminalsSize) {
  // 45 characters need 90 columns, more than the 80 there are.
  gfx::DrawText(0, 100, std::string(45, 'X'), 2, 14);  // runs past the screen's right edge
  gfx::DrawText(8, 200, "YY", 2, 14);                  // columns 1-2 and 3-4
  gfx::DrawBiosChar(29, 0, 'Z', 7);
  for (auto [rows, columns] : {std::pair{25, 80}, std::pair{24, 4}, std::pair{30, 79}}) {
    SCOPED_TRACE(std::to_string(rows) + "x" + std::to_string(columns));
    viewtest::Screen s = viewtest::Parse(gfx::RenderTerminalView(rows, columns, true), rows, columns);
    EXPECT_FALSE(s.overflow);
    // Checks only characters with both columns inside: at 79 columns the last one starts at 76.
    for (int c = 0; c + 1 < columns && c < 80; c += 2) EXPECT_EQ(s.at(6, c).ch, 0xFF38u) << c;
    // With an odd width the last column would hold just the left half of an X, so it stays blank.
    if (columns % 2) {
      EXPECT_EQ(s.at(6, columns - 1).ch, uint32_t{' '});
    }
    if (columns == 4) {
      EXPECT_EQ(s.at(12, 3).ch, uint32_t{' '});  // Y's right half is cut off
    }
    if (rows == 30) {
      EXPECT_EQ(s.at(29, 0).ch, uint32_t{'Z'});
    }
  }
}

TEST_F(GraphicsScreenTest, MonochromeViewHasNoColours) {
  gfx::SetPaletteEntry(0, 1);
  gfx::DrawText(0, 100, "Hello", 2, 14);
  const std::string bytes = gfx::RenderTerminalView(25, 80, false);
  viewtest::Screen s = viewtest::Parse(bytes, 25, 80);
  // Without colour there must be no colour sequence at all, not even a reset, while the characters
  // stay where they were.
  EXPECT_EQ(s.sgr_count, 0);
  EXPECT_FALSE(s.stray_control);
  EXPECT_EQ(s.at(6, 0).ch, 0xFF28u);
  EXPECT_EQ(s.at(0, 0).ch, uint32_t{' '});
}

TEST_F(GraphicsScreenTest, EveryByteShowsAsAGlyphNeverAsAControl) {
  std::string all;
  for (int b = 0; b < 256; ++b) all += char(b);
  // 40 characters of two columns fill row 0 exactly.
  gfx::DrawText(0, 0, all.substr(0, 40), 2, 14);
  gfx::DrawText(0, 16, all.substr(40, 40), 1, 14);
  // 80 characters a row from row 2 on: byte 200 goes to row 4, column 40.
  for (int b = 0; b < 256; ++b) gfx::DrawBiosChar(2 + b / 80, b % 80, b, 7);
  for (bool color : {true, false}) {
    viewtest::Screen s = viewtest::Parse(gfx::RenderTerminalView(30, 80, color), 30, 80);
    EXPECT_FALSE(s.stray_control);
    EXPECT_FALSE(s.overflow);
    // Byte 0 is left out because the view shows it as a space.
    for (int b = 1; b < 256; ++b) EXPECT_EQ(s.at(2 + b / 80, b % 80).ch, cp437::ToUnicode(b)) << b;
  }
}

}  // namespace
