// A small terminal for the fuzz targets of the views: it takes only the sequences the
// program itself sends (cursor to row and column or home, clear screen, colours as SGR,
// line feed, BEL, and glyphs as UTF-8) and refuses everything else, so any other byte that
// reaches the terminal is a finding. What it shows afterwards is compared with the screen.
#ifndef FUZZ_TERMINAL_MODEL_H_
#define FUZZ_TERMINAL_MODEL_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz_model {

struct TermCell {
  uint32_t glyph = ' ';
  int fg = -1;  // SGR code (30-37, 90-97), -1: the terminal's default
  int bg = -1;  // SGR code (40-47, 100-107), -1: the terminal's default
  bool right_half = false;  // the right half of a fullwidth glyph on its left
};

inline bool IsWideGlyph(uint32_t cp) { return cp == 0x3000 || (cp >= 0xFF01 && cp <= 0xFF60); }

class TerminalModel {
 public:
  TerminalModel(int rows, int columns) : rows_(rows), columns_(columns), cells_(Size(rows, columns)) {}

  // Plays bytes; false with *why set at the first byte the program must not send. A
  // teletype takes CR and BS besides LF and BEL, and no escape sequence at all.
  bool Play(std::string_view bytes, bool teletype, std::string* why) {
    for (size_t i = 0; i < bytes.size();) {
      const uint8_t b = static_cast<uint8_t>(bytes[i]);
      if (b == 0x1B) {
        if (teletype) return Refuse("an escape sequence to a teletype", why);
        if (!Sequence(bytes, &i, why)) return false;
        continue;
      }
      ++i;
      if (b == '\a') continue;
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

  // What the terminal shows is not known (given to another program, resized): every cell
  // some other glyph and colour, the cursor and colours anywhere.
  void Scramble(bool colours) {
    for (TermCell& cell : cells_) cell = TermCell{'#', colours ? 31 : -1, colours ? 41 : -1, false};
    fg_ = colours ? 35 : -1;
    bg_ = colours ? 45 : -1;
    row_ = rows_ - 1;
    column_ = columns_ / 2;
    pending_wrap_ = false;
  }

  const TermCell& At(int row, int column) const { return cells_[Index(row, column)]; }
  int row() const { return row_; }
  int column() const { return column_; }
  bool pending_wrap() const { return pending_wrap_; }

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
  static bool Refuse(const char* what, std::string* why) {
    *why = what;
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
      for (TermCell& cell : cells_) cell = TermCell{' ', fg_, bg_, false};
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
    cells_.resize(Size(rows_, columns_), TermCell{' ', fg_, bg_, false});
  }

  bool Glyph(uint32_t cp, bool teletype, std::string* why) {
    if (pending_wrap_) {
      if (!teletype) return Refuse("a glyph that relies on the wrap", why);
      pending_wrap_ = false;
      column_ = 0;
      LineFeed();
    }
    const int width = IsWideGlyph(cp) ? 2 : 1;
    if (width == 2 && column_ + 1 >= columns_) return Refuse("a fullwidth glyph in the last column", why);
    // A glyph written over half of a fullwidth one takes the whole of it away.
    if (At(row_, column_).right_half) cells_[Index(row_, column_ - 1)].glyph = ' ';
    const int last = column_ + width - 1;
    if (last + 1 < columns_ && At(row_, last + 1).right_half) cells_[Index(row_, last + 1)] = TermCell{' ', fg_, bg_, false};
    cells_[Index(row_, column_)] = TermCell{cp, fg_, bg_, false};
    if (width == 2) cells_[Index(row_, column_ + 1)] = TermCell{0, fg_, bg_, true};
    column_ += width;
    if (column_ >= columns_) {
      column_ = columns_ - 1;
      pending_wrap_ = true;
    }
    return true;
  }

  int rows_;
  int columns_;
  std::vector<TermCell> cells_;
  int row_ = 0;
  int column_ = 0;
  bool pending_wrap_ = false;
  int fg_ = -1;
  int bg_ = -1;
};

}  // namespace fuzz_model

#endif  // FUZZ_TERMINAL_MODEL_H_
