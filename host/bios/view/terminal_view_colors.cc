/*
 * Maps PC text attributes and RGB values to the 16 ANSI colours and their SGR numbers. PC and ANSI
 * swap the red and blue bits, so attributes go through a table, while RGB values are matched by
 * distance.
 */
#include "host/bios/view/terminal_view_colors.h"

#include "host/bios/screen/text_screen.h"

namespace bios {
namespace {

// PC colour numbers (blue is 1, red 4) to ANSI ones (red is 1, blue 4).
constexpr int kAnsiOfPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The ANSI colours in their order as the PC shows them.
constexpr uint32_t kAnsiRgb[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA,
                                   0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                                   0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};

}  // namespace

// Bright colours have their own range: 12 gives 94 here and 104 as background.
int AnsiForeground(int ansi) { return ansi < 8 ? 30 + ansi : 90 + ansi - 8; }
int AnsiBackground(int ansi) { return ansi < 8 ? 40 + ansi : 100 + ansi - 8; }

// Attribute 0x1E gives "0;93;44": foreground 14 becomes 8 + 3, background 1 becomes 4. Bit 7 is
// ignored.
std::string SgrFor(uint8_t attribute, bool color) {
  if (!color || attribute == kDefaultAttribute) return "0";
  const int fg = attribute & 0x0F;
  const int bg = (attribute >> 4) & 0x07;
  const int fg_ansi = fg < 8 ? kAnsiOfPc[fg] : 8 + kAnsiOfPc[fg - 8];
  return "0;" + std::to_string(AnsiForeground(fg_ansi)) + ";" +
         std::to_string(AnsiBackground(kAnsiOfPc[bg]));
}

int NearestAnsiColor(uint32_t rgb) {
  int best = 0;
  long best_distance = -1;
  for (int i = 0; i < 16; ++i) {
    long distance = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      const long d = static_cast<long>((rgb >> shift) & 0xFF) -
                     static_cast<long>((kAnsiRgb[i] >> shift) & 0xFF);
      distance += d * d;
    }
    // Strictly less, so a tie keeps the lower index: 0x000055 is equally far from black and blue
    // and gives black.
    if (best_distance < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

}  // namespace bios
