// The graphics adapter's screen: a framebuffer of palette indices with a 16-entry palette,
// drawn into by the graphics drivers and by the video BIOS character service. The
// framebuffer is the exact picture; the terminal view and PNG files (png_writer.h) are views of it.
#ifndef HOST_BIOS_GRAPHICS_SCREEN_H_
#define HOST_BIOS_GRAPHICS_SCREEN_H_

#include <cstdint>
#include <string>
#include <string_view>

namespace gfx {

bool Active();
// Stops the graphics screen (the video BIOS calls this when a text mode is set).
void Stop();
// The character service in graphics: an 8 x 16 glyph at text cell (row, column), in the
// attribute's foreground colour on colour 0.
void DrawBiosChar(int row, int column, uint8_t ch, uint8_t attribute);
// The whole terminal repainted to show the graphics screen: the bytes to write.
std::string RenderTerminalView(int rows, int columns, bool color);

// Starts a graphics screen of width x height pixels, all colour 0. palette: 16 EGA hardware
// colours (0..63); font8x8: 256 glyphs of 8 rows; font8x16: 256 glyphs of 16 rows (both
// copied). Colours of later drawing are taken modulo 16 and limited to colors - 1.
void Start(int width, int height, int colors, const uint8_t palette[16],
           const uint8_t* font8x8, const uint8_t* font8x16);
int Width();
int Height();
int Colors();
// Sets palette entry index (0..15) to an EGA hardware colour (0..63).
void SetPaletteEntry(int index, uint8_t hardware_color);
uint8_t PaletteEntry(int index);
// All pixels colour 0; the text overlay emptied.
void Clear();
// The palette index at (x, y); -1 outside the screen or when no graphics screen is on.
int Pixel(int x, int y);
// Text from the 8 x 8 font, each cell 8 * size pixels square, its top-left corner at (x, y),
// cells following to the right; only set glyph pixels are drawn, clipped at the screen edge.
void DrawText(int x, int y, std::string_view text, int size, uint8_t color);
// 0xRRGGBB of an EGA hardware colour (two bits per primary).
uint32_t HardwareRgb(uint8_t hardware_color);
// Called after every change of the picture: drawing, palette, Start, Clear. nullptr: none.
void SetChangeListener(void (*listener)());

}  // namespace gfx

#endif  // HOST_BIOS_GRAPHICS_SCREEN_H_
