// The graphics library: adapter detection, driver files loaded from the current directory,
// and text drawn on the graphics screen that the video BIOS owns. Driver files hold data
// only (driver_file.h): the modes, the palette and the fonts the library hands the BIOS.
#ifndef HOST_GRAPH_GRAPH_H_
#define HOST_GRAPH_GRAPH_H_

#include <cstdint>
#include <string_view>

#include "host/graph/graph_numbers.h"

namespace graph {

// Library start-up: result 0, work buffer size 4096, graphics inactive. Touches nothing else.
void StartUp();

// driver 0 detects the adapter; 1..10 use that driver with the given mode. Loads
// path + driver file name + ".BGI" and switches to the mode. On failure the screen is left
// as it was; after -2..-5 driver holds the code.
void InitGraph(int16_t& driver, int16_t& mode, std::string_view path);
// The result code of the last operation; reading it sets it back to 0.
int16_t GraphResult();
// color 0..15: pixels of colour 0 show palette entry color's hardware colour from now on.
void SetBkColor(uint16_t color);
void SetColor(uint16_t color);
// font 0 (built in, 8 x 8 cells) drawn in cells of size times 8 x 8; direction 0.
void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size);
// The screen's last column and last row in pixels: its width and height less one.
int16_t GetMaxX();
int16_t GetMaxY();
// Text with its first cell's top-left corner at (x, y) in the viewport.
void OutTextXY(int16_t x, int16_t y, std::string_view text);
// Back to the text mode of before; releases the driver and the work buffer.
void CloseGraph();

// Graphics is on: a graphics mode is set.
bool Active();

}  // namespace graph

#endif  // HOST_GRAPH_GRAPH_H_
