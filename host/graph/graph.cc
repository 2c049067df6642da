#include "host/graph/graph.h"

#include <unistd.h>

#include <array>
#include <string>

#include "host/dos/dos.h"
#include "host/graph/driver_file.h"
#include "host/bios/graphics_screen.h"
#include "host/graph/program_heap.h"

namespace graph {
namespace {

// Driver file names by table index; the table has room for ten.
constexpr std::array<const char*, 10> kDriverNames = {"CGA", "EGAVGA", "IBM8514", "HERC", "ATT",
                                                      "PC3270"};
constexpr int kMaxTextSize = 10;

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

// The driver engine: runs the driver described by a loaded driver file.
class Engine {
 public:
  void Load(drv::Driver file) { file_ = std::move(file); }
  // 0, or the driver's own refusal.
  int16_t Start(int16_t mode) {
    if (mode < 0 || mode >= static_cast<int>(file_.modes.size())) return kInvalidMode;
    mode_ = file_.modes[mode];
    return kOk;
  }
  void EnterGraphics() const {
    gfx::Start(mode_.width, mode_.height, mode_.colors, file_.palette.data(), file_.font8x8,
               file_.font8x16);
    bios::EnterGraphicsMode(mode_.bios_mode);
  }
  void LeaveGraphics() {}  // the text mode set afterwards stops the screen
  // The character size granted for a requested one.
  uint16_t TextSize(uint16_t requested) const {
    return requested < 1 ? 1 : requested > kMaxTextSize ? kMaxTextSize : requested;
  }
  void DrawText(int x, int y, std::string_view text, uint16_t size, uint16_t color) const {
    gfx::DrawText(x, y, text, size, static_cast<uint8_t>(color & 15));
  }
  const drv::Driver& file() const { return file_; }
  const drv::Mode& mode() const { return mode_; }

 private:
  drv::Driver file_;
  drv::Mode mode_;
};

struct Viewport {
  int x1, y1, x2, y2;
  bool clip;
};

struct TextSettings {
  uint16_t font = 0, direction = 0, size = 1;
  uint16_t horizontal = 0, vertical = 2;  // left, top
};

struct State {
  int16_t result = kOk;
  uint16_t work_size = kWorkBufferSize;
  bool active = false;
  void* driver_block = nullptr;
  void* work_buffer = nullptr;
  Engine engine;
  int16_t driver = 0;
  bool saved = false;
  uint8_t saved_mode = 0;
  uint8_t saved_equipment = 0;
  // Drawing state.
  Viewport viewport{};
  int cp_x = 0, cp_y = 0;
  std::array<uint8_t, 16> palette{};
  uint16_t bk_color = 0;
  uint16_t color = 0;
  uint16_t fill_pattern = 1, fill_color = 0;  // solid
  uint16_t line_style = 0, line_width = 1;    // solid, normal width
  TextSettings text;
  uint16_t write_mode = 0;  // copy
  bios::Display (*probe)() = nullptr;
};

State& S() {
  static State state;
  return state;
}

void ReleaseMemory() {
  State& s = S();
  heap::FreeMem(s.work_buffer);
  heap::FreeMem(s.driver_block);
  s.work_buffer = s.driver_block = nullptr;
}

// Screen operations need graphics on; calling them without is a fault of the program.
void RequireActive() {
  if (S().active) return;
  static const char kMessage[] = "graphics not initialized\n";
  ssize_t ignored = write(2, kMessage, sizeof kMessage - 1);
  (void)ignored;
  dos::Exit(kNotInitializedExit);
}

int16_t Detect(int16_t* mode) {
  State& s = S();
  switch (s.probe != nullptr ? s.probe() : bios::ProbeDisplay()) {
    case bios::Display::kDesktop:
    case bios::Display::kColorTerminal:
      *mode = 2;
      return kVga;
    case bios::Display::kMonoTerminal:
      *mode = 0;
      return kHercules;
    case bios::Display::kNone:
      break;
  }
  return kNotDetected;
}

// Reads the whole driver file into one heap block; 0 or a result code.
int16_t LoadDriverFile(std::string_view path, const char* name) {
  State& s = S();
  std::string file(path);
  if (!file.empty() && file.back() != '\\' && file.back() != ':') file += '\\';
  file += name;
  file += ".BGI";
  uint16_t handle;
  if (dos::Open(file, dos::Access::kReadWrite, &handle) != 0) return kFileNotFound;
  int64_t size = 0, start = 0;
  if (dos::Seek(handle, 0, dos::Whence::kEnd, &size) != 0 ||
      dos::Seek(handle, 0, dos::Whence::kStart, &start) != 0) {
    dos::Close(handle);
    return kInvalidDriver;
  }
  if (size <= 0) {
    dos::Close(handle);
    return kInvalidDriver;
  }
  if (static_cast<uint64_t>(size) > heap::MaxAvail() ||
      (s.driver_block = heap::GetMem(size)) == nullptr) {
    dos::Close(handle);
    return kNoMemory;
  }
  size_t total = 0;
  while (total < static_cast<size_t>(size)) {
    size_t got = 0;
    if (dos::Read(handle, static_cast<uint8_t*>(s.driver_block) + total, size - total, &got) != 0 ||
        got == 0)
      break;
    total += got;
  }
  dos::Close(handle);
  if (total < static_cast<size_t>(size)) return kInvalidDriver;
  drv::Driver parsed;
  if (drv::Parse(static_cast<const uint8_t*>(s.driver_block), size, name, &parsed) != 0)
    return kInvalidDriver;
  s.engine.Load(std::move(parsed));
  return kOk;
}

void SaveVideoState() {
  State& s = S();
  if (s.saved) return;  // still in graphics from an earlier start: keep the text mode's state
  s.saved_mode = bios::VideoMode();
  s.saved_equipment = bios::EquipmentByte();
  s.saved = true;
  if (s.driver != kEgaMono && s.driver != kHercules)
    bios::SetEquipmentByte((s.saved_equipment & ~0x30) | 0x20);  // 80-column colour
}

void SetDefaults() {
  State& s = S();
  const drv::Mode& m = s.engine.mode();
  s.viewport = {0, 0, m.width - 1, m.height - 1, true};
  s.cp_x = s.cp_y = 0;
  s.palette = s.engine.file().palette;
  s.bk_color = 0;
  s.color = m.colors - 1;
  s.fill_pattern = 1;
  s.fill_color = s.color;
  s.line_style = 0;
  s.line_width = 1;
  s.text = TextSettings{};
  s.write_mode = 0;
}

}  // namespace

void StartUp() {
  State& s = S();
  s.result = kOk;
  s.work_size = kWorkBufferSize;
  s.active = false;
}

void InitGraph(int16_t& driver, int16_t& mode, std::string_view path) {
  State& s = S();
  const bool was_active = s.active;
  s.active = false;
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
  if (index < 0 || kDriverNames[index] == nullptr) return fail(kNotDetected);
  driver = number;
  mode = chosen_mode;
  if (int16_t r = LoadDriverFile(path, kDriverNames[index]); r != kOk) return fail(r);
  if ((s.work_buffer = heap::GetMem(s.work_size)) == nullptr) return fail(kNoMemory);
  if (int16_t r = s.engine.Start(chosen_mode); r != kOk) return fail(r);
  s.driver = number;
  if (!was_active) s.saved = false;
  SaveVideoState();
  s.engine.EnterGraphics();
  SetDefaults();
  s.active = true;
  s.result = kOk;
}

int16_t GraphResult() {
  int16_t result = S().result;
  S().result = kOk;
  return result;
}

void SetBkColor(uint16_t color) {
  RequireActive();
  State& s = S();
  if (color > 15) return;
  s.bk_color = color;
  gfx::SetPaletteEntry(0, color == 0 ? 0 : s.palette[color]);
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
  s.text.font = font;
  s.text.direction = direction;
  s.text.size = s.engine.TextSize(size);
}

void OutTextXY(int16_t x, int16_t y, std::string_view text) {
  RequireActive();
  State& s = S();
  if (text.empty()) return;
  s.engine.DrawText(s.viewport.x1 + x, s.viewport.y1 + y, text, s.text.size, s.color);
}

void CloseGraph() {
  State& s = S();
  if (!s.active) {
    s.result = kNotActive;
    return;
  }
  s.engine.LeaveGraphics();
  bios::SetEquipmentByte(s.saved_equipment);
  bios::SetVideoMode(s.saved_mode);
  ReleaseMemory();
  s.saved = false;
  s.active = false;
}

bool Active() { return S().active; }

void SetDisplayProbeForTesting(bios::Display (*probe)()) { S().probe = probe; }

}  // namespace graph
