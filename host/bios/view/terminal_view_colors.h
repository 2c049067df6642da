// Colours on the terminal: text attributes and EGA hardware colours as the 16 ANSI colours.
#ifndef HOST_BIOS_VIEW_TERMINAL_VIEW_COLORS_H_
#define HOST_BIOS_VIEW_TERMINAL_VIEW_COLORS_H_

#include <cstdint>
#include <string>

namespace bios {

// SGR parameters of a text attribute: 7 is the terminal's default colours, others the 16
// ANSI colours; without colours everything is drawn in the default colours.
std::string SgrFor(uint8_t attribute, bool color);

// The ANSI colour (0..15: black, red, green, yellow, blue, magenta, cyan, white, then the
// bright ones) nearest to 0xRRGGBB as the PC shows those colours.
int NearestAnsiColor(uint32_t rgb);
// SGR parameter of an ANSI colour as foreground (30..37, 90..97) or background (40..47,
// 100..107).
int AnsiForeground(int ansi);
int AnsiBackground(int ansi);

}  // namespace bios

#endif  // HOST_BIOS_VIEW_TERMINAL_VIEW_COLORS_H_
