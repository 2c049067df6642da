/*
 * Keeps one process-wide graphics picture in two forms: a buffer of palette indexes per pixel, and
 * a grid of 8 by 16 pixel cells remembering which character was drawn where. Start sizes both, and
 * until then, as after Stop, drawing calls return without effect. Text drawing updates both forms,
 * then calls the change listener. RenderTerminalView reads the grid and the palette, never the
 * pixels, and builds the escape sequences and UTF-8 for a whole terminal screen.
 */
#include "host/bios/graphics_screen.h"

#include <array>
#include <cstring>
#include <vector>

#include "host/terminal/cp437.h"

namespace gfx {
namespace {

constexpr int kCellWidth = 8;    // pixels per terminal cell
constexpr int kCellHeight = 16;

// What the terminal shows in one cell: text drawn there, or nothing (background).
enum class Kind : uint8_t { kEmpty, kNarrow, kWide, kWidePad };
struct Cell {
  Kind kind = Kind::kEmpty;
  uint8_t ch = 0;
  uint8_t color = 0;  // palette index
};

// Pixels and cells are stored row by row. Their lengths must change together with the sizes, since
// SetPixel and CellAt check only the sizes before indexing. Pixels hold palette indexes, so a
// palette change recolours the picture without touching them.
struct Screen {
  bool active = false;
  int width = 0;
  int height = 0;
  int colors = 16;
  std::vector<uint8_t> pixels;
  std::array<uint8_t, 16> palette{};
  std::array<uint8_t, 256 * 8> font8x8{};
  std::array<uint8_t, 256 * 16> font8x16{};
  int rows = 0;     // text overlay, in terminal cells
  int columns = 0;
  std::vector<Cell> cells;
  void (*listener)() = nullptr;
};

Screen& S() {
  static Screen screen;
  return screen;
}

void Changed() {
  if (S().listener != nullptr) S().listener();
}

// Takes the low four bits, then clamps to the last colour: with 4 colours, 9 becomes 3. Start
// keeps the count at 1 or more, so the clamp cannot go below 0.
uint8_t DrawColor(uint8_t color) {
  color &= 15;
  return color >= S().colors ? static_cast<uint8_t>(S().colors - 1) : color;
}

void SetPixel(int x, int y, uint8_t color) {
  Screen& s = S();
  if (x < 0 || y < 0 || x >= s.width || y >= s.height) return;
  s.pixels[static_cast<size_t>(y) * s.width + x] = color;
}

Cell* CellAt(int row, int column) {
  Screen& s = S();
  if (row < 0 || column < 0 || row >= s.rows || column >= s.columns) return nullptr;
  return &s.cells[static_cast<size_t>(row) * s.columns + column];
}

// Writes a cell; a fullwidth character that loses one half loses the other too.
void PutCell(int row, int column, Cell cell) {
  Cell* old = CellAt(row, column);
  if (old == nullptr) return;
  if (old->kind == Kind::kWide) {
    if (Cell* pad = CellAt(row, column + 1)) *pad = Cell{};
  } else if (old->kind == Kind::kWidePad) {
    if (Cell* left = CellAt(row, column - 1)) *left = Cell{};
  }
  *old = cell;
}

// The two PutCell calls first clear any fullwidth character that overlaps either cell: with one at
// columns 3 and 4, a new one at 4 also empties 3. Where the right half falls off the grid, the
// left cell stays empty.
void PutWide(int row, int column, uint8_t ch, uint8_t color) {
  PutCell(row, column, Cell{});
  if (CellAt(row, column) == nullptr || CellAt(row, column + 1) == nullptr) return;
  PutCell(row, column + 1, Cell{});
  *CellAt(row, column) = Cell{Kind::kWide, ch, color};
  *CellAt(row, column + 1) = Cell{Kind::kWidePad, ch, color};
}

// The 16 terminal colours in SGR order (black, red, green, yellow, blue, magenta, cyan,
// white, then the bright ones) as the PC shows them.
constexpr uint32_t kAnsiRgb[16] = {0x000000, 0xAA0000, 0x00AA00, 0xAA5500, 0x0000AA, 0xAA00AA,
                                   0x00AAAA, 0xAAAAAA, 0x555555, 0xFF5555, 0x55FF55, 0xFFFF55,
                                   0x5555FF, 0xFF55FF, 0x55FFFF, 0xFFFFFF};

// Picks the terminal colour with the smallest squared RGB distance; on a tie the lower index wins.
// Hardware colour 6 is AAAA00, nearest to AA5500 at 85 * 85 = 7225, so the result is 3.
int AnsiColor(uint8_t hardware_color) {
  uint32_t rgb = HardwareRgb(hardware_color);
  int best = 0;
  long best_distance = -1;
  for (int i = 0; i < 16; ++i) {
    long distance = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      long d = static_cast<long>((rgb >> shift) & 0xFF) - ((kAnsiRgb[i] >> shift) & 0xFF);
      distance += d * d;
    }
    if (best_distance < 0 || distance < best_distance) {
      best = i;
      best_distance = distance;
    }
  }
  return best;
}

// Builds the terminal's bytes, sending a colour only where it changes.
class ViewWriter {
 public:
  ViewWriter(bool color, int background) : color_(color), background_(background) {}

  void Blank() {
    // Passing the current foreground back means a blank never causes a foreground code.
    SetColors(fg_, background_);
    out_ += ' ';
  }
  void Glyph(uint8_t palette_index, const std::string& utf8) {
    SetColors(AnsiColor(S().palette[palette_index]), background_);
    out_ += utf8;
  }
  std::string& out() { return out_; }

 private:
  void SetColors(int fg, int bg) {
    if (!color_) return;
    std::string codes;
    // Indexes 8 to 15 use the bright codes: foreground 12 gives 94, background 3 gives 43.
    if (fg != fg_) codes += std::to_string(fg < 8 ? 30 + fg : 90 + fg - 8);
    if (bg != bg_) {
      if (!codes.empty()) codes += ';';
      codes += std::to_string(bg < 8 ? 40 + bg : 100 + bg - 8);
    }
    if (!codes.empty()) out_ += "\x1b[" + codes + "m";
    fg_ = fg;
    bg_ = bg;
  }

  bool color_;
  int background_;
  int fg_ = -1;
  int bg_ = -1;
  std::string out_;
};

// Printable ASCII maps to the fullwidth forms, so 0x41 becomes U+FF21. Other codes keep their
// ordinary glyph, which the renderer follows with a blank.
std::string WideGlyph(uint8_t ch) {
  std::string out;
  if (ch > 0x20 && ch < 0x7F) {
    cp437::AppendUtf8(0xFF01 + (ch - 0x21), &out);
  } else if (ch == 0x20 || ch == 0) {
    cp437::AppendUtf8(0x3000, &out);
  } else {
    out = cp437::ToUtf8(ch);
  }
  return out;
}

// Must accept exactly the codes for which WideGlyph picks a two-column glyph, or the rest of the
// row shifts.
bool FullwidthForm(uint8_t ch) { return (ch >= 0x20 && ch < 0x7F) || ch == 0; }

}  // namespace

bool Active() { return S().active; }

// The fonts must hold 2048 and 4096 bytes; they and the palette are copied.
void Start(int width, int height, int colors, const uint8_t palette[16], const uint8_t* font8x8,
           const uint8_t* font8x16) {
  Screen& s = S();
  s.active = true;
  s.width = width;
  s.height = height;
  s.colors = colors < 1 ? 1 : colors > 16 ? 16 : colors;
  s.pixels.assign(static_cast<size_t>(width) * height, 0);
  memcpy(s.palette.data(), palette, 16);
  memcpy(s.font8x8.data(), font8x8, s.font8x8.size());
  memcpy(s.font8x16.data(), font8x16, s.font8x16.size());
  // Rounds up so a partial cell at the edge counts: height 200 gives 13 rows.
  s.rows = (height + kCellHeight - 1) / kCellHeight;
  s.columns = (width + kCellWidth - 1) / kCellWidth;
  s.cells.assign(static_cast<size_t>(s.rows) * s.columns, Cell{});
  Changed();
}

// Zero sizes make SetPixel and CellAt reject every position. The listener stays set but is not
// called.
void Stop() {
  Screen& s = S();
  s.active = false;
  s.pixels.clear();
  s.cells.clear();
  s.width = s.height = s.rows = s.columns = 0;
}

int Width() { return S().width; }
int Height() { return S().height; }
int Colors() { return S().colors; }

void SetPaletteEntry(int index, uint8_t hardware_color) {
  if (index < 0 || index > 15) return;
  S().palette[index] = hardware_color & 63;
  Changed();
}

uint8_t PaletteEntry(int index) { return index < 0 || index > 15 ? 0 : S().palette[index]; }

void Clear() {
  Screen& s = S();
  if (!s.active) return;
  std::fill(s.pixels.begin(), s.pixels.end(), 0);
  std::fill(s.cells.begin(), s.cells.end(), Cell{});
  Changed();
}

int Pixel(int x, int y) {
  Screen& s = S();
  if (!s.active || x < 0 || y < 0 || x >= s.width || y >= s.height) return -1;
  return s.pixels[static_cast<size_t>(y) * s.width + x];
}

void DrawText(int x, int y, std::string_view text, int size, uint8_t color) {
  Screen& s = S();
  if (!s.active || text.empty() || size < 1) return;
  color = DrawColor(color);
  const int cell = 8 * size;
  for (size_t i = 0; i < text.size(); ++i) {
    const uint8_t ch = static_cast<uint8_t>(text[i]);
    const int left = x + static_cast<int>(i) * cell;
    if (left >= s.width) break;  // the rest lies beyond the right edge
    const uint8_t* glyph = &s.font8x8[ch * 8];
    // Bit 7 is the leftmost pixel. Only set bits are painted, so the picture shows through between
    // strokes.
    for (int row = 0; row < 8; ++row)
      for (int bit = 0; bit < 8; ++bit)
        if (glyph[row] & (0x80 >> bit))
          for (int dy = 0; dy < size; ++dy)
            for (int dx = 0; dx < size; ++dx)
              SetPixel(left + bit * size + dx, y + row * size + dy, color);
    // Division truncates towards zero, so a character at -5 would wrongly land in column 0. Its
    // visible pixels are still drawn.
    if (left < 0 || y < 0) continue;
    // Every size above 1 takes two cells: at size 3 characters start 24 pixels apart, at columns
    // 0, 3, 6.
    if (size == 1)
      PutCell(y / kCellHeight, left / kCellWidth, Cell{Kind::kNarrow, ch, color});
    else
      PutWide(y / kCellHeight, left / kCellWidth, ch, color);
  }
  Changed();
}

void DrawBiosChar(int row, int column, uint8_t ch, uint8_t attribute) {
  Screen& s = S();
  if (!s.active) return;
  // The attribute's high four bits are ignored; unset glyph bits are painted with index 0, unlike
  // in DrawText.
  const uint8_t fg = DrawColor(attribute & 15);
  const uint8_t* glyph = &s.font8x16[ch * 16];
  for (int y = 0; y < 16; ++y)
    for (int bit = 0; bit < 8; ++bit)
      SetPixel(column * 8 + bit, row * 16 + y, (glyph[y] & (0x80 >> bit)) ? fg : 0);
  PutCell(row, column, Cell{Kind::kNarrow, ch, fg});
  Changed();
}

std::string RenderTerminalView(int rows, int columns, bool color) {
  Screen& s = S();
  ViewWriter view(color, AnsiColor(s.palette[0]));
  std::string& out = view.out();
  out = color ? "\x1b[0m\x1b[H" : "\x1b[H";
  for (int row = 0; row < rows; ++row) {
    // Each row is addressed explicitly, so the output does not rely on the terminal wrapping.
    if (row > 0) out += "\x1b[" + std::to_string(row + 1) + ";1H";
    for (int column = 0; column < columns; ++column) {
      const Cell* cell = s.active ? CellAt(row, column) : nullptr;
      if (cell == nullptr || cell->kind == Kind::kEmpty || cell->kind == Kind::kWidePad) {
        view.Blank();
      } else if (cell->kind == Kind::kNarrow) {
        view.Glyph(cell->color, cell->ch == 0 ? std::string(" ") : cp437::ToUtf8(cell->ch));
      } else if (column + 1 >= columns) {
        view.Blank();  // the right half would fall beyond the terminal
      } else {
        view.Glyph(cell->color, WideGlyph(cell->ch));
        if (!FullwidthForm(cell->ch)) view.Blank();
        // Steps over the right half, already covered by the wide glyph or the added blank.
        ++column;
      }
    }
  }
  if (color) out += "\x1b[0m";
  return std::move(out);
}

// Bits 0 to 2 add AA to blue, green and red, bits 3 to 5 add 55: 20 gives AA5500.
uint32_t HardwareRgb(uint8_t v) {
  auto channel = [v](int primary, int secondary) {
    return ((v >> primary) & 1) * 0xAA + ((v >> secondary) & 1) * 0x55;
  };
  return (channel(2, 5) << 16) | (channel(1, 4) << 8) | channel(0, 3);
}

// Holds one listener, called synchronously within the changing call; null turns notification off.
void SetChangeListener(void (*listener)()) { S().listener = listener; }

}  // namespace gfx
