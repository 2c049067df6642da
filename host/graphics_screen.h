// The graphics adapter's screen: a framebuffer of palette indices with a 16-entry palette,
// drawn into by the graphics drivers and by the video BIOS character service. The
// framebuffer is the exact picture; the terminal view and PNG files are views of it.
#ifndef HOST_GRAPHICS_SCREEN_H_
#define HOST_GRAPHICS_SCREEN_H_

#include <cstdint>
#include <string>

namespace gfx {

bool Active();
// Stops the graphics screen (the video BIOS calls this when a text mode is set).
void Stop();
// The character service in graphics: an 8 x 16 glyph at text cell (row, column), in the
// attribute's foreground colour on colour 0.
void DrawBiosChar(int row, int column, uint8_t ch, uint8_t attribute);
// The whole terminal repainted to show the graphics screen: the bytes to write.
std::string RenderTerminalView(int rows, int columns, bool color);

}  // namespace gfx

#endif  // HOST_GRAPHICS_SCREEN_H_
