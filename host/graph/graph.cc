#include "host/graph/graph.h"

#include <algorithm>
#include <array>
#include <string>

#include "host/bios/video.h"
#include "host/dos/dos.h"
#include "host/graph/driver_file.h"
#include "host/graph/program_heap.h"

namespace graph {
namespace {

// Driver file names by table index; the table has room for ten.
constexpr std::array<const char*, 10> kDriverNames = {"CGA", "EGAVGA", "IBM8514", "HERC", "ATT",
                                                      "PC3270"};

int NameIndex(int16_t driver) {
  switch (driver) {
    case kCga: case kMcga: return 0;
    case kEga: case kEga64K: case kEgaMono: case kVga: return 1;
    case kIbm8514: return 2;
    case kHercules: return 3;
    case kAtt: return 4;
    case kPc3270: return 5;
    default: return -1;
  }
}

struct State {
  int16_t result = kOk;
  uint16_t work_size = kWorkBufferSize;
  void* driver_block = nullptr;
  void* work_buffer = nullptr;
  Driver driver_file;  // the loaded driver, its fonts inside driver_block
  DriverMode mode;
  int16_t driver = 0;
  uint8_t saved_mode = 0;
  uint8_t saved_equipment = 0;
  uint16_t color = 0;
  uint16_t text_size = 1;
};

State& S() {
  static State state;
  return state;
}

void ReleaseMemory() {
  State& s = S();
  FreeMem(s.work_buffer);
  FreeMem(s.driver_block);
  s.work_buffer = s.driver_block = nullptr;
}

// Screen operations need graphics on; calling them without is a fault of the program.
void RequireActive() {
  if (Active()) return;
  static const char kMessage[] = "graphics not initialized\n";
  dos::Write(dos::kStdErr, kMessage, sizeof kMessage - 1);
  dos::Halt(kNotInitializedExit);
}

int16_t Detect(int16_t* mode) {
  switch (bios::ProbeDisplay()) {
    case bios::Display::kDesktop:
    case bios::Display::kColorTerminal:
      *mode = kVgaHighMode;
      return kVga;
    case bios::Display::kMonoTerminal:
      *mode = kHerculesMode;
      return kHercules;
    case bios::Display::kNone:
      break;
  }
  return kNotDetected;
}

// The path, a separator where it needs one, the table name and ".BGI".
std::string DriverFileName(std::string_view path, const char* name) {
  std::string file(path);
  if (!file.empty() && file.back() != '\\' && file.back() != ':') file += '\\';
  file += name;
  file += ".BGI";
  return file;
}

// The size of an open file, from its end; -1 when it cannot be told.
int64_t FileSize(uint16_t handle) {
  int64_t size = 0, start = 0;
  if (dos::Seek(handle, 0, dos::Whence::kEnd, &size) != 0 ||
      dos::Seek(handle, 0, dos::Whence::kStart, &start) != 0)
    return -1;
  return size;
}

// Reads the whole open driver file into one heap block, judging the heap from its size
// before anything is read, and checks it; 0 or a result code.
int16_t ReadDriverFile(uint16_t handle, const char* name) {
  State& s = S();
  const int64_t size = FileSize(handle);
  if (size <= 0) return kInvalidDriver;
  const size_t length = static_cast<size_t>(size);
  if (length > MaxAvail() || (s.driver_block = GetMem(length)) == nullptr) return kNoMemory;
  size_t got = 0;
  if (dos::Read(handle, s.driver_block, length, &got) != 0 || got < length) return kInvalidDriver;
  Driver parsed;
  if (ParseDriverFile(static_cast<const uint8_t*>(s.driver_block), length, name, &parsed) !=
      DriverFileError::kNone)
    return kInvalidDriver;
  s.driver_file = std::move(parsed);
  return kOk;
}

// Loads the driver file from the path (the current directory when it is empty).
int16_t LoadDriverFile(std::string_view path, const char* name) {
  uint16_t handle;
  if (dos::Open(DriverFileName(path, name), dos::Access::kReadWrite, &handle) != 0)
    return kDriverNotFound;
  const int16_t result = ReadDriverFile(handle, name);
  dos::Close(handle);
  return result;
}

// The mode and equipment byte of before, and the equipment byte marked 80-column colour
// except for the monochrome adapters.
void SaveVideoState() {
  State& s = S();
  s.saved_mode = bios::VideoMode();
  s.saved_equipment = bios::EquipmentByte();
  if (s.driver != kEgaMono && s.driver != kHercules)
    bios::SetEquipmentByte(static_cast<uint8_t>((s.saved_equipment & ~bios::kEquipmentVideoBits) |
                                                bios::kEquipmentColor80));
}

void EnterGraphics() {
  State& s = S();
  bios::GraphicsMode screen;
  screen.width = s.mode.width;
  screen.height = s.mode.height;
  screen.colors = s.mode.colors;
  screen.palette = s.driver_file.palette;
  screen.font8x8 = s.driver_file.font8x8;
  screen.font8x16 = s.driver_file.font8x16;
  bios::SetGraphicsMode(s.mode.bios_mode, screen);
}

// What a start sets up besides the screen: drawing in the mode's highest colour, text in
// font 0, horizontal, size 1.
void SetDefaults() {
  State& s = S();
  s.color = static_cast<uint16_t>(s.mode.colors - 1);
  s.text_size = 1;
}

}  // namespace

void StartUp() {
  State& s = S();
  s.result = kOk;
  s.work_size = kWorkBufferSize;
}

void InitGraph(int16_t& driver, int16_t& mode, std::string_view path) {
  State& s = S();
  ReleaseMemory();
  auto fail = [&](int16_t code) {
    ReleaseMemory();
    s.result = code;
    if (code <= kNotDetected && code >= kNoMemory) driver = code;
  };
  int16_t number = driver;
  int16_t chosen_mode = mode;
  if (number == kDetect) number = Detect(&chosen_mode);
  const int index = NameIndex(number);
  if (index < 0 || kDriverNames[static_cast<size_t>(index)] == nullptr) return fail(kNotDetected);
  driver = number;
  mode = chosen_mode;
  if (int16_t r = LoadDriverFile(path, kDriverNames[static_cast<size_t>(index)]); r != kOk)
    return fail(r);
  if ((s.work_buffer = GetMem(s.work_size)) == nullptr) return fail(kNoMemory);
  if (chosen_mode < 0 || chosen_mode >= static_cast<int>(s.driver_file.modes.size()))
    return fail(kInvalidMode);  // the driver refuses a mode it does not have
  s.mode = s.driver_file.modes[static_cast<size_t>(chosen_mode)];
  s.driver = number;
  if (!Active()) SaveVideoState();  // a second start keeps the text mode's state
  EnterGraphics();
  SetDefaults();
  s.result = kOk;
}

int16_t GraphResult() {
  int16_t result = S().result;
  S().result = kOk;
  return result;
}

void SetBkColor(uint16_t color) {
  RequireActive();
  if (color > 15) return;
  bios::Graphics().SetPaletteEntry(0, color == 0 ? 0 : S().driver_file.palette[color]);
}

void SetColor(uint16_t color) {
  RequireActive();
  S().color = color;
}

void SetTextStyle(uint16_t font, uint16_t direction, uint16_t size) {
  RequireActive();
  State& s = S();
  if (font != 0) {
    s.result = kFontNotFound;  // stroked fonts would need font files
    return;
  }
  if (direction != 0) {
    s.result = kError;
    return;
  }
  // The driver grants character sizes 1 to 10.
  s.text_size = std::clamp<uint16_t>(size, 1, kMaxTextSize);
}

int16_t GetMaxX() {
  RequireActive();
  return static_cast<int16_t>(S().mode.width - 1);
}

int16_t GetMaxY() {
  RequireActive();
  return static_cast<int16_t>(S().mode.height - 1);
}

void OutTextXY(int16_t x, int16_t y, std::string_view text) {
  RequireActive();
  State& s = S();
  // The viewport is always the whole screen: its origin is (0, 0).
  bios::Graphics().DrawText(x, y, text, s.text_size, static_cast<uint8_t>(s.color & 15));
}

void CloseGraph() {
  State& s = S();
  if (!Active()) {
    s.result = kNotActive;
    return;
  }
  bios::SetEquipmentByte(s.saved_equipment);
  bios::SetVideoMode(s.saved_mode);
  ReleaseMemory();
}

bool Active() { return bios::InGraphicsMode(); }

}  // namespace graph
