// The video BIOS on the host: the screens, and the view that shows each (view_choice.h),
// chosen when the console takes the terminal (the text screen) and when graphics is
// detected or first shown (the graphics screen).
#include "host/bios/video.h"

#include <algorithm>
#include <memory>
#include <string>

#include "host/bios/keys/keyboard.h"
#include "host/bios/screen/text_screen.h"
#include "host/bios/view/view.h"
#include "host/bios/view/view_choice.h"
#include "host/bios/view/window_open.h"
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
  std::string written;  // bytes the character service wrote on it since the last frame
  std::unique_ptr<View> text_view;  // chosen when the console takes the terminal

  GraphicsScreen graphics;
  int graphics_row = 0;  // the character service's cursor on the graphics screen
  int graphics_column = 0;
  // What shows the graphics screen: chosen by detection (the window opens hidden then) or
  // at the first show of a graphics mode, so that nothing opens the terminal before the
  // console takes it; let go when graphics ends.
  std::unique_ptr<View> graphics_view;
  // The host error of the first write to the terminal that failed since the console last
  // asked: a show has no caller to tell, the console's next write does.
  int write_error = 0;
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

// What the choice of a view goes by; a desktop only where detection looks for one.
ViewFacts Facts(bool graphics, bool detecting) {
  ViewFacts facts;
  facts.graphics = graphics;
  facts.addressable = !Plain();
  facts.color = term::HasColors();
  facts.fullwidth = term::Current().fullwidth;
  term::Size(&facts.rows, &facts.columns);
  facts.desktop = graphics && detecting && DesktopReachable();
  return facts;
}

// The text screen and the views take the terminal's size.
void FitToTerminal(State& s) {
  int rows = 25, columns = 80;
  term::Size(&rows, &columns);
  s.text.Resize(rows, columns);
  if (s.text_view != nullptr) s.text_view->Resize(rows, columns);
  if (s.graphics_view != nullptr) s.graphics_view->Resize(rows, columns);
}

void InvalidateText(State& s) {
  if (s.text_view != nullptr) s.text_view->Invalidate();
}

// The view of the graphics screen, chosen once for the mode; keys typed where it shows the
// screen join the terminal's.
View& GraphicsView(State& s, bool detecting = false) {
  if (s.graphics_view == nullptr) {
    s.graphics_view = ChooseView(Facts(true, detecting));
    SetKeySource(s.graphics_view->Keys());
  }
  return *s.graphics_view;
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

void KeepWriteError(State& s, int error) {
  if (s.write_error == 0) s.write_error = error;
}

void ShowGraphics(State& s) {
  Frame frame;
  frame.graphics = &s.graphics;
  frame.changed = s.graphics.changed();
  frame.cursor_row = s.graphics_row;
  frame.cursor_column = s.graphics_column;
  frame.beep = s.beep;
  KeepWriteError(s, GraphicsView(s).Show(frame));
  s.graphics.TakeChanges();
  s.beep = false;
}

// The text cursor takes the terminal's position; when the terminal cannot tell, output
// starts on a blank screen.
void ResolveCursor(State& s) {
  if (!s.cursor_unknown) return;
  s.cursor_unknown = false;
  int row = 0, column = 0;
  if (term::QueryCursor(&row, &column)) s.text.SetCursor(row, column);
  else InvalidateText(s);
}

void ShowText(State& s) {
  ResolveCursor(s);
  Frame frame;
  frame.text = &s.text;
  frame.scrolls = s.text.TakeScrolls();
  frame.beep = s.beep;
  frame.written = s.written;
  KeepWriteError(s, s.text_view->Show(frame));
  s.written.clear();
  s.beep = false;
}

}  // namespace

void AttachTerminal() {
  State& s = S();
  if (s.attached) return;
  s.attached = true;
  const bool terminal = HaveTerminal();
  FitToTerminal(s);
  s.text_view = ChooseView(Facts(false, false));
  s.written.clear();  // written before: shown nowhere
  if (terminal && !term::HasColors()) {
    s.mode = kMonoTextMode;
    s.equipment = kEquipmentMono80;
  }
  s.cursor_unknown = !Plain();
}

Display ProbeDisplay() {
  State& s = S();
  if (s.probe_for_testing != nullptr) return s.probe_for_testing();
  if (GraphicsView(s, true).OnDesktop()) return Display::kDesktop;
  if (!HaveTerminal()) return Display::kNone;
  return term::HasColors() ? Display::kColorTerminal : Display::kMonoTerminal;
}

void SetDisplayProbeForTesting(Display (*probe)()) { S().probe_for_testing = probe; }

uint8_t VideoMode() { return S().mode; }
bool InGraphicsMode() { return IsGraphicsMode(S().mode); }

void SetVideoMode(uint8_t mode) {
  State& s = S();
  if (InGraphicsMode()) {
    SetKeySource(nullptr);
    if (s.graphics_view != nullptr) s.graphics_view->Close();
    s.graphics_view.reset();
    s.graphics.Stop();
  }
  s.mode = mode;
  s.text.Clear(kDefaultAttribute);
  s.cursor_unknown = false;
  s.graphics_row = s.graphics_column = 0;
  InvalidateText(s);
  Show();
}

void SetGraphicsMode(uint8_t mode, const GraphicsMode& screen) {
  State& s = S();
  s.mode = mode;
  s.graphics.Start(screen);
  s.graphics_row = s.graphics_column = 0;
  if (s.graphics_view != nullptr) s.graphics_view->Invalidate();  // a new picture, painted whole
  InvalidateText(s);  // the picture covers the text on the terminal
}

GraphicsScreen& Graphics() { return S().graphics; }

uint8_t EquipmentByte() { return S().equipment; }
void SetEquipmentByte(uint8_t value) { S().equipment = value; }

int Rows() { return InGraphicsMode() ? GraphicsRows() : S().text.rows(); }
int Columns() { return InGraphicsMode() ? GraphicsColumns() : S().text.columns(); }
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
  if (s.attached) s.written += static_cast<char>(ch);
}

void ClearScreen(uint8_t attribute) {
  State& s = S();
  ResolveCursor(s);
  const int row = s.text.cursor_row(), column = s.text.cursor_column();
  s.text.Clear(attribute);
  s.text.SetCursor(row, column);
  InvalidateText(s);  // what stood on the terminal before the program goes too
}

void Show() {
  State& s = S();
  if (!s.attached) return;
  if (InGraphicsMode()) ShowGraphics(s);
  else ShowText(s);
}

int TakeWriteError() {
  int error = S().write_error;
  S().write_error = 0;
  return error;
}

void ShowAgain() {
  State& s = S();
  if (!s.attached || Plain()) return;
  FitToTerminal(s);  // every view, resized, paints all of it again
  Show();
}

}  // namespace bios
