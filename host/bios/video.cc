// The video BIOS on the host. The text screen is shown by its terminal view, or written as
// plain bytes where the terminal cannot place the cursor (or there is none); the graphics
// screen by the view chosen when graphics starts: the desktop window, the terminal, or a
// teletype.
#include "host/bios/video.h"

#include <algorithm>
#include <memory>
#include <string>

#include "host/bios/terminal_view.h"
#include "host/bios/terminal_view_graphics.h"
#include "host/bios/terminal_view_teletype.h"
#include "host/bios/text_screen.h"
#include "host/bios/video_view.h"
#include "host/terminal/cp437.h"
#include "host/terminal/terminal.h"

namespace bios {
namespace {

struct State {
  bool attached = false;  // the console shows the screens from now on
  // Where the terminal's cursor stands is asked for only when the text screen needs it,
  // so that no frame waits for the answer.
  bool cursor_unknown = false;
  Display (*probe_for_testing)() = nullptr;

  uint8_t mode = kTextMode;
  uint8_t equipment = kEquipmentColor80;
  bool beep = false;

  TextScreen text{25, 80};
  TerminalView text_view{25, 80, false};
  std::string plain;  // bytes waiting for a terminal that takes no escape sequences

  GraphicsScreen graphics;
  int graphics_row = 0;  // the character service's cursor on the graphics screen
  int graphics_column = 0;
  TerminalGraphicsView terminal_graphics{25, 80, {}};
  TeletypeGraphicsView teletype_graphics;
  std::unique_ptr<GraphicsView> desktop;  // the window, once detection found a desktop
  // What shows the graphics screen, chosen at the first show of a graphics mode (so that
  // nothing opens the terminal before the console takes it).
  GraphicsView* graphics_view = nullptr;
};

State& S() {
  static State* state = new State;  // never destroyed: exit hooks may still show
  return *state;
}

// The terminal, which decides what it can show when it is first opened.
bool HaveTerminal() { return term::Open(); }
// Escape sequences cannot be sent: no terminal, or one that cannot place the cursor.
bool Plain() {
  HaveTerminal();
  return term::Plain();
}

// The text screen and the views take the terminal's size and abilities.
void FitToTerminal(State& s) {
  int rows = 25, columns = 80;
  term::Size(&rows, &columns);
  s.text.Resize(rows, columns);
  const bool color = term::HasColors();
  s.text_view = TerminalView(rows, columns, color);
  s.terminal_graphics = TerminalGraphicsView(rows, columns, {color, term::Current().fullwidth});
}

bool IsGraphicsMode(uint8_t mode) { return mode > 3 && mode != kMonoTextMode; }

int GraphicsRows() { return S().graphics.rows(); }
int GraphicsColumns() { return S().graphics.columns(); }

// Teletype on the graphics screen: glyphs drawn at the cursor; the picture is not scrolled,
// so below the last row the cursor stays on it.
void GraphicsTeletype(uint8_t ch, uint8_t attribute) {
  State& s = S();
  const int rows = GraphicsRows(), columns = GraphicsColumns();
  switch (ch) {
    case 7:
      s.beep = true;
      return;
    case 8:
      if (s.graphics_column > 0) --s.graphics_column;
      s.graphics.NoteControl(ch);
      return;
    case 10:
      if (s.graphics_row < rows - 1) ++s.graphics_row;
      s.graphics.NoteControl(ch);
      return;
    case 13:
      s.graphics_column = 0;
      s.graphics.NoteControl(ch);
      return;
  }
  s.graphics.DrawBiosChar(s.graphics_row, s.graphics_column, ch, attribute);
  if (++s.graphics_column >= columns) {
    s.graphics_column = 0;
    if (s.graphics_row < rows - 1) ++s.graphics_row;
  }
}

void PlainTeletype(uint8_t ch) {
  std::string& out = S().plain;
  if (ch == 7 || ch == 8 || ch == 10 || ch == 13) out += char(ch);
  else out += term::Cp437ToUtf8(ch);
}

GraphicsView* ChooseGraphicsView(State& s) {
  if (s.desktop != nullptr) return s.desktop.get();
  if (Plain()) return &s.teletype_graphics;
  return &s.terminal_graphics;
}

void ShowGraphics(State& s) {
  if (s.graphics_view == nullptr) s.graphics_view = ChooseGraphicsView(s);
  GraphicsFrame frame{&s.graphics, s.graphics.changed(), s.graphics_row, s.graphics_column,
                      s.beep};
  if (s.graphics_view != nullptr) s.graphics_view->Show(frame);
  s.graphics.TakeChanges();
  s.beep = false;
}

// The plain bytes hold a BEL where it was written: no second one for the beep.
void ShowPlain(State& s) {
  s.beep = false;
  s.text.TakeScrolls();
  if (!s.plain.empty()) term::Write(s.plain);
  s.plain.clear();
}

// The text cursor takes the terminal's position; when the terminal cannot tell, output
// starts on a blank screen.
void ResolveCursor(State& s) {
  if (!s.cursor_unknown) return;
  s.cursor_unknown = false;
  int row = 0, column = 0;
  if (term::QueryCursor(&row, &column)) s.text.SetCursor(row, column);
  else s.text_view.Invalidate();
}

void ShowText(State& s) {
  ResolveCursor(s);
  const std::string out = s.text_view.Update(s.text, s.text.TakeScrolls(), s.beep);
  s.beep = false;
  if (!out.empty()) term::Write(out);
}

}  // namespace

void AttachTerminal() {
  State& s = S();
  if (s.attached) return;
  s.attached = true;
  const bool terminal = HaveTerminal();
  FitToTerminal(s);
  if (terminal && !term::HasColors()) {
    s.mode = kMonoTextMode;
    s.equipment = kEquipmentMono80;
  }
  s.cursor_unknown = !Plain();
}

Display ProbeDisplay() {
  State& s = S();
  if (s.probe_for_testing != nullptr) return s.probe_for_testing();
  if (s.desktop == nullptr) s.desktop = OpenDesktopView();
  if (s.desktop != nullptr) return Display::kDesktop;
  if (!HaveTerminal()) return Display::kNone;
  return term::HasColors() ? Display::kColorTerminal : Display::kMonoTerminal;
}

void SetDisplayProbeForTesting(Display (*probe)()) { S().probe_for_testing = probe; }

uint8_t VideoMode() { return S().mode; }
bool InGraphicsMode() { return IsGraphicsMode(S().mode); }

void SetVideoMode(uint8_t mode) {
  State& s = S();
  if (InGraphicsMode()) {
    if (s.graphics_view != nullptr) s.graphics_view->Close();
    s.graphics_view = nullptr;
    s.desktop.reset();
    s.graphics.Stop();
  }
  s.mode = mode;
  s.text.Clear(kDefaultAttribute);
  s.cursor_unknown = false;
  s.graphics_row = s.graphics_column = 0;
  s.text_view.Invalidate();
  Show();
}

void SetGraphicsMode(uint8_t mode, const GraphicsMode& screen) {
  State& s = S();
  s.mode = mode;
  s.graphics.Start(screen);
  s.graphics_row = s.graphics_column = 0;
  s.graphics_view = nullptr;
  s.terminal_graphics.Invalidate();  // a new picture is painted whole
  if (s.desktop != nullptr) s.desktop->Invalidate();
  s.text_view.Invalidate();  // the picture covers the text on the terminal
}

GraphicsScreen& Graphics() { return S().graphics; }

uint8_t EquipmentByte() { return S().equipment; }
void SetEquipmentByte(uint8_t value) { S().equipment = value; }

int Rows() { return InGraphicsMode() ? GraphicsRows() : S().text.rows(); }
int Columns() { return InGraphicsMode() ? GraphicsColumns() : S().text.columns(); }
int CursorRow() {
  if (InGraphicsMode()) return S().graphics_row;
  ResolveCursor(S());
  return S().text.cursor_row();
}

int CursorColumn() {
  if (InGraphicsMode()) return S().graphics_column;
  ResolveCursor(S());
  return S().text.cursor_column();
}

void SetCursor(int row, int column) {
  State& s = S();
  if (InGraphicsMode()) {
    s.graphics_row = std::clamp(row, 0, std::max(GraphicsRows() - 1, 0));
    s.graphics_column = std::clamp(column, 0, std::max(GraphicsColumns() - 1, 0));
  } else {
    ResolveCursor(s);  // what the terminal showed before is left where it stands
    s.text.SetCursor(row, column);
  }
}

uint8_t AttributeAtCursor() {
  State& s = S();
  if (InGraphicsMode()) return kDefaultAttribute;
  if (s.cursor_unknown) return kDefaultAttribute;  // nothing written yet: every cell has it
  return AttributeAt(s.text.cursor_row(), s.text.cursor_column());
}

uint8_t AttributeAt(int row, int column) {
  const TextScreen& text = S().text;
  if (InGraphicsMode() || row < 0 || row >= text.rows() || column < 0 || column >= text.columns())
    return kDefaultAttribute;
  return text.At(row, column).attribute;
}

void WriteTeletype(uint8_t ch, uint8_t attribute) {
  State& s = S();
  if (InGraphicsMode()) {
    GraphicsTeletype(ch, attribute);
    return;
  }
  ResolveCursor(s);
  if (s.text.Teletype(ch, attribute)) s.beep = true;
  if (s.attached && Plain()) PlainTeletype(ch);
}

void ClearScreen(uint8_t attribute) {
  State& s = S();
  ResolveCursor(s);
  const int row = s.text.cursor_row(), column = s.text.cursor_column();
  s.text.Clear(attribute);
  s.text.SetCursor(row, column);
  s.text_view.Invalidate();  // what stood on the terminal before the program goes too
}

void Show() {
  State& s = S();
  if (!s.attached) return;
  if (InGraphicsMode()) ShowGraphics(s);
  else if (Plain()) ShowPlain(s);
  else ShowText(s);
}

void ShowAgain() {
  State& s = S();
  if (!s.attached || Plain()) return;
  FitToTerminal(s);
  s.text_view.Invalidate();
  if (s.graphics_view != nullptr) s.graphics_view->Invalidate();
  Show();
}

}  // namespace bios
