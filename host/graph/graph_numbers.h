// The graphics library's numbers: result codes, driver numbers and their modes, sizes.
#ifndef HOST_GRAPH_GRAPH_NUMBERS_H_
#define HOST_GRAPH_GRAPH_NUMBERS_H_

#include <cstddef>
#include <cstdint>

namespace graph {

// Result codes (GraphResult).
constexpr int16_t kOk = 0;
constexpr int16_t kNotActive = -1;      // CloseGraph while graphics is off
constexpr int16_t kNotDetected = -2;    // no supported adapter
constexpr int16_t kDriverNotFound = -3;  // driver file cannot be opened
constexpr int16_t kInvalidDriver = -4;  // driver file short or not a valid driver
constexpr int16_t kNoMemory = -5;       // heap too small for the driver file or work buffer
constexpr int16_t kFontNotFound = -8;   // a font other than the built-in font 0
constexpr int16_t kInvalidMode = -10;   // the driver refused the mode
constexpr int16_t kError = -11;         // an unsupported text direction

// Driver numbers of the adapters.
constexpr int16_t kDetect = 0, kCga = 1, kMcga = 2, kEga = 3, kEga64K = 4, kEgaMono = 5,
                  kIbm8514 = 6, kHercules = 7, kAtt = 8, kVga = 9, kPc3270 = 10;
// The modes detection chooses for them.
constexpr int16_t kVgaHighMode = 2;  // 640 x 480, 16 colours
constexpr int16_t kHerculesMode = 0;  // 720 x 348, 2 colours

// Exit code when a screen operation is called while graphics is off.
constexpr int kNotInitializedExit = 99;

constexpr uint16_t kWorkBufferSize = 4096;
constexpr uint16_t kMaxTextSize = 10;  // the largest character size the drivers grant
constexpr size_t kHeapSize = 256 * 1024;  // the program heap

}  // namespace graph

#endif  // HOST_GRAPH_GRAPH_NUMBERS_H_
