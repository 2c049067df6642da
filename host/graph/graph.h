// The graphics library: adapter detection, driver files loaded from the current directory,
// and text drawn on the graphics screen. Driver files hold data only (driver_file.h); the
// driver engine here interprets them.
#ifndef HOST_GRAPH_GRAPH_H_
#define HOST_GRAPH_GRAPH_H_

#include <cstdint>
#include <string_view>

#include "host/bios/video.h"

namespace graph {

// Result codes.
constexpr int16_t kOk = 0;
constexpr int16_t kNotActive = -1;       // CloseGraph while graphics is off
constexpr int16_t kNotDetected = -2;     // no supported adapter
constexpr int16_t kFileNotFound = -3;    // driver file cannot be opened
constexpr int16_t kInvalidDriver = -4;   // driver file short or not a valid driver
constexpr int16_t kNoMemory = -5;        // heap too small for the driver file or work buffer
constexpr int16_t kFontNotFound = -8;    // a font other than the built-in font 0
constexpr int16_t kInvalidMode = -10;    // the driver refused the mode
constexpr int16_t kError = -11;          // an unsupported text direction

// Driver numbers of the adapters detection can find.
constexpr int16_t kDetect = 0, kCga = 1, kMcga = 2, kEga = 3, kEga64K = 4, kEgaMono = 5,
                  kIbm8514 = 6, kHercules = 7, kAtt = 8, kVga = 9, kPc3270 = 10;

// Exit code when a screen operation is called while graphics is off.
constexpr int kNotInitializedExit = 99;

constexpr uint16_t kWorkBufferSize = 4096;

// Library start-up: result 0, work buffer size 4096, graphics inactive. Touches nothing else.
void StartUp();

// driver 0 detects the adapter; 1..10 use that driver with the given mode. Loads
// path + driver file name + ".BGI" and switches to the mode. On failure graphics stays off;
// after -2..-5 driver holds the code.
void InitGraph(int16_t& driver, int16_t& mode, std::string_view path);
// The result code of the last operation; reading it sets it back to 0.
int16_t GraphResult();
// color 0..15: pixels of colour 0 show palette entry color's hardware colour from now on.
void SetBkColor(uint16_t color);
void SetColor(uint16_t color);
// font 0 (built in, 8 x 8 cells) drawn in cells of size times 8 x 8; direction 0.
void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size);
// Text with its first cell's top-left corner at (x, y) in the viewport.
void OutTextXY(int16_t x, int16_t y, std::string_view text);
// Back to the text mode of before; releases the driver and the work buffer.
void CloseGraph();

// Graphics is on: a graphics mode is set.
bool Active();

}  // namespace graph

#endif  // HOST_GRAPH_GRAPH_H_
