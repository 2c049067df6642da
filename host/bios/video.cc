// The video BIOS on the host terminal. Text mode keeps a cell grid (TextScreen) that
// Show() brings onto the terminal; in a graphics mode the character service draws into the
// graphics screen and the terminal is repainted from its view. Without a terminal, text goes
// to standard output as plain bytes.
#include "host/bios/video.h"

#include <string>

#include "host/terminal/cp437.h"
#include "host/bios/graphics_screen.h"
#include "host/terminal/terminal.h"
#include "host/bios/terminal_view.h"
#include "host/bios/text_screen.h"

namespace bios {
namespace {

constexpr uint8_t kColorEquipment = 0x20;  // initial video mode bits: 80 x 25 colour
constexpr uint8_t kMonoEquipment = 0x30;   // 80 x 25 monochrome
constexpr int kGlyphWidth = 8;
constexpr int kGlyphHeight = 16;

void GraphicsChanged();

struct State {
  bool attached = false;  // the console has taken the terminal
  bool terminal = false;
  bool color = false;
  int rows = 25;
  int columns = 80;
  uint8_t mode = kTextMode;
  uint8_t equipment = kColorEquipment;
  TextScreen screen{25, 80};
  TerminalView view{25, 80, false};
  std::string plain;  // bytes waiting for standard output when there is no terminal
  bool beep = false;
  bool graphics_dirty = false;
  // Graphics cursor (the text grid of the graphics screen), and where the terminal's
  // cursor was last put for it (-1: not yet).
  int graphics_row = 0;
  int graphics_column = 0;
  int shown_row = -1;
  int shown_column = -1;
  bool in_character_service = false;

};

State& S() {
  static State* state = new State;
  return *state;
}

void Attach(State& s) {
  s.attached = true;
  s.terminal = term::Open();
  if (s.terminal) {
    term::Size(&s.rows, &s.columns);
    s.color = term::HasColors();
  }
  s.screen = TextScreen(s.rows, s.columns);
  s.view = TerminalView(s.rows, s.columns, s.color);
  if (s.terminal && !s.color) {
    s.mode = kMonoTextMode;
    s.equipment = kMonoEquipment;
  }
  int row = 0, column = 0;
  if (s.terminal) {
    // Output starts where the terminal's cursor stands; when it cannot tell, on a blank screen.
    if (term::QueryCursor(&row, &column)) s.screen.SetCursor(row, column);
    else s.view.Invalidate();
  }
  gfx::SetChangeListener(GraphicsChanged);
}

bool InGraphics() { return gfx::Active(); }

int GraphicsRows() { return gfx::Height() / kGlyphHeight; }
int GraphicsColumns() { return gfx::Width() / kGlyphWidth; }

// A change of the picture by the graphics library shows at once; the character service
// shows its glyphs when the console's write ends, in one repaint.
void GraphicsChanged() {
  S().graphics_dirty = true;
  if (!S().in_character_service) Show();
}

// One glyph at the text cursor of the graphics screen; the terminal shows it when the
// console's write ends.
void DrawGraphicsChar(uint8_t ch, uint8_t attribute) {
  State& s = S();
  s.in_character_service = true;
  gfx::DrawBiosChar(s.graphics_row, s.graphics_column, ch, attribute);
  s.in_character_service = false;
}

// Teletype on the graphics screen: glyphs drawn at the cursor; the picture is not scrolled,
// so below the last row the cursor stays on it.
void GraphicsTeletype(uint8_t ch, uint8_t attribute) {
  State& s = S();
  int rows = GraphicsRows(), columns = GraphicsColumns();
  switch (ch) {
    case 7:
      s.beep = true;
      return;
    case 8:
      if (s.graphics_column > 0) --s.graphics_column;
      return;
    case 10:
      if (s.graphics_row < rows - 1) ++s.graphics_row;
      return;
    case 13:
      s.graphics_column = 0;
      return;
  }
  DrawGraphicsChar(ch, attribute);
  if (++s.graphics_column >= columns) {
    s.graphics_column = 0;
    if (s.graphics_row < rows - 1) ++s.graphics_row;
  }
}

void PlainTeletype(uint8_t ch) {
  std::string& out = S().plain;
  if (ch == 7 || ch == 8 || ch == 10 || ch == 13) out += char(ch);
  else out += cp437::ToUtf8(ch);
}

}  // namespace

void AttachTerminal() {
  if (!S().attached) Attach(S());
}

Display ProbeDisplay() {
  State& s = S();
  if (!s.terminal) return Display::kNone;
  return s.color ? Display::kColorTerminal : Display::kMonoTerminal;
}

uint8_t VideoMode() { return S().mode; }

void SetVideoMode(uint8_t mode) {
  State& s = S();
  if (gfx::Active()) gfx::Stop();
  s.mode = mode;
  s.screen.Clear(kDefaultAttribute);
  s.graphics_row = s.graphics_column = 0;
  s.view.Invalidate();
  Show();
}

void EnterGraphicsMode(uint8_t mode) {
  State& s = S();
  s.mode = mode;
  s.graphics_row = s.graphics_column = 0;
  s.shown_row = s.shown_column = -1;
  s.graphics_dirty = true;
}

uint8_t EquipmentByte() { return S().equipment; }
void SetEquipmentByte(uint8_t value) { S().equipment = value; }

int Rows() { return InGraphics() ? GraphicsRows() : S().screen.rows(); }
int Columns() { return InGraphics() ? GraphicsColumns() : S().screen.columns(); }
int CursorRow() { return InGraphics() ? S().graphics_row : S().screen.cursor_row(); }
int CursorColumn() { return InGraphics() ? S().graphics_column : S().screen.cursor_column(); }

void SetCursor(int row, int column) {
  State& s = S();
  if (InGraphics()) {
    s.graphics_row = row < 0 ? 0 : row >= GraphicsRows() ? GraphicsRows() - 1 : row;
    s.graphics_column = column < 0 ? 0 : column >= GraphicsColumns() ? GraphicsColumns() - 1 : column;
  } else {
    s.screen.SetCursor(row, column);
  }
}

uint8_t AttributeAt(int row, int column) {
  const TextScreen& screen = S().screen;
  if (InGraphics() || row < 0 || row >= screen.rows() || column < 0 || column >= screen.columns())
    return kDefaultAttribute;
  return screen.At(row, column).attribute;
}

void WriteTeletype(uint8_t ch, uint8_t attribute) {
  State& s = S();
  if (InGraphics()) {
    GraphicsTeletype(ch, attribute);
    return;
  }
  if (s.screen.Teletype(ch, attribute)) s.beep = true;
  if (s.attached && !s.terminal) PlainTeletype(ch);
}

void WriteCharAtCursor(uint8_t ch, uint8_t attribute) {
  State& s = S();
  if (InGraphics()) {
    DrawGraphicsChar(ch, attribute);
    return;
  }
  s.screen.Put(s.screen.cursor_row(), s.screen.cursor_column(), {ch, attribute});
}

void Beep() { S().beep = true; }

void ClearScreen(uint8_t attribute) {
  State& s = S();
  int row = s.screen.cursor_row(), column = s.screen.cursor_column();
  s.screen.Clear(attribute);
  s.screen.SetCursor(row, column);
  s.view.Invalidate();  // what stood on the terminal before the program goes too
}

void Show() {
  State& s = S();
  if (!s.attached) return;
  if (!s.terminal) {
    if (s.beep) s.plain += '\a';
    s.beep = false;
    s.screen.TakeScrolls();
    if (!s.plain.empty()) term::Write(s.plain);
    s.plain.clear();
    return;
  }
  if (InGraphics()) {
    // The terminal's cursor follows the text cursor, where the echo and, after the program,
    // the shell go on.
    int row = s.graphics_row < s.rows ? s.graphics_row : s.rows - 1;
    int column = s.graphics_column < s.columns ? s.graphics_column : s.columns - 1;
    bool moved = row != s.shown_row || column != s.shown_column;
    if (!s.graphics_dirty && !s.beep && !moved) return;
    std::string out;
    if (s.graphics_dirty) out = gfx::RenderTerminalView(s.rows, s.columns, s.color);
    out += "\x1b[" + std::to_string(row + 1) + ";" + std::to_string(column + 1) + "H";
    if (s.beep) out += '\a';
    s.graphics_dirty = s.beep = false;
    s.shown_row = row;
    s.shown_column = column;
    s.view.Invalidate();
    term::Write(out);
    return;
  }
  std::string out = s.view.Update(s.screen, s.screen.TakeScrolls(), s.beep);
  s.beep = false;
  if (!out.empty()) term::Write(out);
}

}  // namespace bios
