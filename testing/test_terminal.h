// Test helper: a small terminal that takes the bytes a view sends and keeps its cells. It
// takes only the sequences the program itself sends (cursor to row and column or home,
// clear screen, colours as SGR, line feed, BEL, glyphs as UTF-8, fullwidth ones two cells
// wide) and refuses every other byte, saying why, so any other byte that reaches it is a
// fault. A teletype takes CR and BS besides, wraps after the last column, and takes no
// escape sequence at all. Erases and scrolls fill with the current colours, as terminals
// with background-colour erase do.
#ifndef TESTING_TEST_TERMINAL_H_
#define TESTING_TEST_TERMINAL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/cp437.h"

class TestTerminal {
 public:
  struct Cell {
    uint32_t ch = ' ';
    int fg = -1;  // SGR code (30..37, 90..97), -1 the terminal's default
    int bg = -1;  // SGR code (40..47, 100..107), -1 the terminal's default
    bool pad = false;      // the right half of a fullwidth character on its left
    bool written = false;  // a character was written here (an erase does not count)
  };

  TestTerminal(int rows, int columns) : rows_(rows), columns_(columns), cells_(Size(rows, columns)) {}

  static bool Wide(uint32_t cp) { return cp == 0x3000 || (cp >= 0xFF01 && cp <= 0xFF60); }

  // Plays bytes; false with *why set at the first byte the program must not send (the
  // bytes after it are not played). The first refusal is also kept, see refusal().
  bool Play(std::string_view bytes, bool teletype, std::string* why) {
    for (size_t i = 0; i < bytes.size();) {
      const uint8_t b = static_cast<uint8_t>(bytes[i]);
      if (b == 0x1B) {
        if (teletype) return Refuse("an escape sequence to a teletype", why);
        if (!Sequence(bytes, &i, why)) return false;
        continue;
      }
      ++i;
      if (b == '\a') {
        ++beeps_;
        continue;
      }
      if (b == '\n') {
        if (pending_wrap_ && !teletype) return Refuse("a line feed that relies on the wrap", why);
        LineFeed();
        continue;
      }
      if (teletype && (b == '\r' || b == '\b')) {
        if (b == '\r') column_ = 0;
        else if (column_ > 0) --column_;
        pending_wrap_ = false;
        continue;
      }
      if (b < 0x20 || b == 0x7F) return Refuse("a control byte", why);
      uint32_t cp = 0;
      if (!Utf8(bytes, i - 1, &i, &cp)) return Refuse("bytes that are no UTF-8", why);
      if (cp >= 0x80 && cp < 0xA0) return Refuse("a C1 control", why);
      if (!Glyph(cp, teletype, why)) return false;
    }
    return true;
  }

  // Plays bytes as a terminal of the whole screen; a refusal is kept in refusal().
  void Feed(std::string_view bytes) {
    std::string why;
    Play(bytes, false, &why);
  }

  // What the terminal shows is not known (given to another program, resized): every cell
  // some other glyph and colour, the cursor and colours anywhere.
  void Scramble(bool colours) {
    for (Cell& cell : cells_) cell = Cell{'#', colours ? 31 : -1, colours ? 41 : -1, false, true};
    fg_ = colours ? 35 : -1;
    bg_ = colours ? 45 : -1;
    row_ = rows_ - 1;
    column_ = columns_ / 2;
    pending_wrap_ = false;
  }

  const Cell& at(int row, int column) const { return cells_[Index(row, column)]; }
  // The characters of a row as UTF-8, right halves skipped, trailing blanks removed.
  std::string Text(int row) const {
    std::string text;
    for (int c = 0; c < columns_; ++c)
      if (!at(row, c).pad) term::AppendUtf8(at(row, c).ch, &text);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int row() const { return row_; }
  int column() const { return column_; }
  bool pending_wrap() const { return pending_wrap_; }
  int beeps() const { return beeps_; }
  // Why the first refused byte was refused; empty while every byte was taken.
  const std::string& refusal() const { return refusal_; }
  // A teletype's text ran past the last column and wrapped.
  bool wrapped() const { return wrapped_; }

  // The colours a string of SGR parameters selects from the defaults; false when one of
  // them is none the program sends.
  static bool ColoursOf(std::string_view parameters, int* fg, int* bg) {
    *fg = *bg = -1;
    return ApplySgr(parameters, fg, bg);
  }

 private:
  static size_t Size(int rows, int columns) { return static_cast<size_t>(rows) * static_cast<size_t>(columns); }
  size_t Index(int row, int column) const {
    return static_cast<size_t>(row) * static_cast<size_t>(columns_) + static_cast<size_t>(column);
  }
  Cell& cell(int row, int column) { return cells_[Index(row, column)]; }
  Cell Blank() const { return Cell{' ', fg_, bg_, false, false}; }

  bool Refuse(const char* what, std::string* why) {
    *why = what;
    if (refusal_.empty()) refusal_ = what;
    return false;
  }

  static bool ApplySgr(std::string_view parameters, int* fg, int* bg) {
    size_t at = 0;
    for (;;) {
      size_t end = parameters.find(';', at);
      std::string_view p = parameters.substr(at, end == std::string_view::npos ? end : end - at);
      if (p.empty() || p.size() > 3) return false;
      int n = 0;
      for (char c : p) n = n * 10 + (c - '0');
      if (n == 0) *fg = *bg = -1;
      else if ((n >= 30 && n <= 37) || (n >= 90 && n <= 97)) *fg = n;
      else if (n == 39) *fg = -1;
      else if ((n >= 40 && n <= 47) || (n >= 100 && n <= 107)) *bg = n;
      else if (n == 49) *bg = -1;
      else return false;
      if (end == std::string_view::npos) return true;
      at = end + 1;
    }
  }

  bool Sequence(std::string_view bytes, size_t* i, std::string* why) {
    if (*i + 1 >= bytes.size() || bytes[*i + 1] != '[') return Refuse("ESC without [", why);
    size_t at = *i + 2;
    const size_t start = at;
    while (at < bytes.size() && ((bytes[at] >= '0' && bytes[at] <= '9') || bytes[at] == ';')) ++at;
    if (at >= bytes.size()) return Refuse("an unfinished sequence", why);
    const std::string_view parameters = bytes.substr(start, at - start);
    const char final = bytes[at];
    *i = at + 1;
    if (final == 'm') {
      if (!ApplySgr(parameters.empty() ? "0" : parameters, &fg_, &bg_)) return Refuse("an SGR of no colour", why);
      return true;
    }
    if (final == 'J') {
      if (parameters != "2") return Refuse("an erase other than the whole screen", why);
      for (Cell& c : cells_) c = Blank();
      return true;
    }
    if (final == 'H') {
      int row = 1, column = 1;
      if (!parameters.empty()) {
        size_t semi = parameters.find(';');
        if (semi == std::string_view::npos || semi == 0 || semi + 1 == parameters.size() ||
            parameters.find(';', semi + 1) != std::string_view::npos || parameters.size() > 11)
          return Refuse("a cursor move of another form", why);
        row = column = 0;
        for (char c : parameters.substr(0, semi)) row = row * 10 + (c - '0');
        for (char c : parameters.substr(semi + 1)) column = column * 10 + (c - '0');
      }
      if (row < 1 || row > rows_ || column < 1 || column > columns_) return Refuse("a cursor move off the screen", why);
      row_ = row - 1;
      column_ = column - 1;
      pending_wrap_ = false;
      return true;
    }
    return Refuse("a sequence the program does not send", why);
  }

  static bool Utf8(std::string_view bytes, size_t first, size_t* next, uint32_t* cp) {
    const uint8_t lead = static_cast<uint8_t>(bytes[first]);
    int length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
               : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length == 0 || first + static_cast<size_t>(length) > bytes.size()) return false;
    uint32_t value = lead & (length == 1 ? 0x7F : 0x7F >> length);
    for (int k = 1; k < length; ++k) {
      const uint8_t b = static_cast<uint8_t>(bytes[first + static_cast<size_t>(k)]);
      if ((b & 0xC0) != 0x80) return false;
      value = (value << 6) | (b & 0x3F);
    }
    static constexpr uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kMin[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return false;
    *cp = value;
    *next = first + static_cast<size_t>(length);
    return true;
  }

  void LineFeed() {
    pending_wrap_ = false;
    if (row_ + 1 < rows_) {
      ++row_;
      return;
    }
    cells_.erase(cells_.begin(), cells_.begin() + columns_);
    cells_.resize(Size(rows_, columns_), Blank());
  }

  bool Glyph(uint32_t cp, bool teletype, std::string* why) {
    const int width = Wide(cp) ? 2 : 1;
    if (pending_wrap_) {
      if (!teletype) return Refuse("a glyph that relies on the wrap", why);
      wrapped_ = true;
      pending_wrap_ = false;
      column_ = 0;
      LineFeed();
    }
    if (column_ + width > columns_) return Refuse("a fullwidth glyph in the last column", why);
    // A glyph written over half of a fullwidth one takes the whole of it away.
    if (at(row_, column_).pad) cell(row_, column_ - 1).ch = ' ';
    const int last = column_ + width - 1;
    if (last + 1 < columns_ && at(row_, last + 1).pad) cell(row_, last + 1) = Blank();
    cell(row_, column_) = Cell{cp, fg_, bg_, false, true};
    if (width == 2) cell(row_, column_ + 1) = Cell{0, fg_, bg_, true, true};
    column_ += width;
    if (column_ >= columns_) {
      column_ = columns_ - 1;
      pending_wrap_ = true;
    }
    return true;
  }

  int rows_;
  int columns_;
  std::vector<Cell> cells_;
  int row_ = 0;
  int column_ = 0;
  bool pending_wrap_ = false;
  int fg_ = -1;
  int bg_ = -1;
  int beeps_ = 0;
  std::string refusal_;
  bool wrapped_ = false;
};

#endif  // TESTING_TEST_TERMINAL_H_
