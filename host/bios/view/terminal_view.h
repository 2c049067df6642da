// What the terminal shows of the text screen, and the bytes that bring it up to date:
// lines scrolled, changed cells with their colours as SGR, the cursor, all in one string.
#ifndef HOST_BIOS_VIEW_TERMINAL_VIEW_H_
#define HOST_BIOS_VIEW_TERMINAL_VIEW_H_

#include <cstdint>
#include <string>
#include <vector>

#include "host/bios/screen/text_screen.h"
#include "host/bios/view/view.h"

namespace bios {

class TerminalView : public View {
 public:
  // The terminal is taken to show a blank screen of this size: what stood there before the
  // program is left alone until the program writes over it or clears the screen.
  TerminalView(int rows, int columns, bool color);

  // The terminal shows something else (graphics): what it shows and the colours it draws
  // in are no longer known, so the next update repaints everything in colours set anew.
  void Invalidate() override {
    valid_ = false;
    attribute_ = -1;
  }
  // A blank terminal of the new size, painted whole at the next update.
  void Resize(int rows, int columns) override;

  int Show(const Frame& frame) override;
  void Close() override {}

  // Bytes that make the terminal show the screen; scrolls: lines the screen scrolled up
  // since the last update.
  std::string Update(const TextScreen& screen, int scrolls, bool beep);

 private:
  void Scroll(int lines, std::string* out);
  void Repaint(std::string* out);
  void MoveTo(int row, int column, std::string* out);
  void SetAttribute(uint8_t attribute, std::string* out);

  int rows_;
  int columns_;
  bool color_;
  bool valid_ = true;
  std::vector<Cell> shown_;
  int row_ = -1;  // where the terminal's cursor stands, -1 when unknown
  int column_ = -1;
  int attribute_ = -1;  // attribute the terminal draws in, -1 when unknown
};

}  // namespace bios

#endif  // HOST_BIOS_VIEW_TERMINAL_VIEW_H_
