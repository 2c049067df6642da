// Test helper: a small terminal that takes the bytes a view sends and keeps its cells, as a
// terminal would: cursor addressing, colours, clear screen, CR, LF with scrolling, BS, BEL,
// the deferred wrap after the last column, and fullwidth characters two cells wide.
#ifndef HOST_BIOS_VIEW_CELLS_FOR_TEST_H_
#define HOST_BIOS_VIEW_CELLS_FOR_TEST_H_

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "host/terminal/cp437.h"

namespace bios {

struct TermCell {
  uint32_t ch = ' ';
  int fg = -1;  // SGR code (30..37, 90..97), -1 the default
  int bg = -1;  // SGR code (40..47, 100..107), -1 the default
  bool pad = false;      // right half of a fullwidth character
  bool written = false;  // a character was written here (an erase does not count)
};

class TestTerminal {
 public:
  TestTerminal(int rows, int columns)
      : rows_(rows), columns_(columns), cells_(size_t(rows), std::vector<TermCell>(size_t(columns))) {}

  void Feed(std::string_view bytes) {
    for (size_t i = 0; i < bytes.size();) {
      const uint8_t b = uint8_t(bytes[i]);
      if (b == 0x1b) {
        i = Escape(bytes, i);
        continue;
      }
      if (b < 0x20 || b == 0x7f) {
        Control(b);
        ++i;
        continue;
      }
      const int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
      uint32_t cp = n == 1 ? b : b & (0xFFu >> (n + 1));
      for (int k = 1; k < n && i + size_t(k) < bytes.size(); ++k)
        cp = (cp << 6) | (uint8_t(bytes[i + size_t(k)]) & 0x3Fu);
      i += size_t(n);
      Glyph(cp);
    }
  }

  const TermCell& at(int row, int column) const { return cells_[size_t(row)][size_t(column)]; }
  // The characters of a row as UTF-8, padding cells skipped, trailing blanks removed.
  std::string Text(int row) const {
    std::string text;
    for (const TermCell& cell : cells_[size_t(row)])
      if (!cell.pad) term::AppendUtf8(cell.ch, &text);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    return text;
  }
  int rows() const { return rows_; }
  int columns() const { return columns_; }
  int row() const { return row_; }
  int column() const { return column_; }
  int beeps() const { return beeps_; }
  // A control byte or escape sequence the views never mean to send.
  bool stray() const { return stray_; }
  // Text ran past the last column and wrapped (the views place every row themselves).
  bool wrapped() const { return wrapped_; }

 private:
  static bool Wide(uint32_t cp) { return cp == 0x3000 || (cp >= 0xFF01 && cp <= 0xFF5E); }

  size_t Escape(std::string_view bytes, size_t i) {
    if (i + 1 >= bytes.size() || bytes[i + 1] != '[') {
      stray_ = true;
      return i + 1;
    }
    size_t j = i + 2;
    std::vector<int> params{0};
    while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) {
      if (bytes[j] == ';') params.push_back(0);
      else params.back() = params.back() * 10 + (bytes[j] - '0');
      ++j;
    }
    const char final = j < bytes.size() ? bytes[j] : 0;
    if (final == 'H') {
      row_ = std::min(std::max(params[0], 1), rows_) - 1;
      column_ = std::min(std::max(params.size() > 1 ? params[1] : 1, 1), columns_) - 1;
      wrap_pending_ = false;
    } else if (final == 'm') {
      for (int p : params) {
        if (p == 0) fg_ = bg_ = -1;
        else if (p == 39) fg_ = -1;
        else if (p == 49) bg_ = -1;
        else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) fg_ = p;
        else if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107)) bg_ = p;
        else stray_ = true;
      }
    } else if (final == 'J' && params[0] == 2) {
      for (auto& line : cells_) line.assign(size_t(columns_), TermCell{});
    } else {
      stray_ = true;
    }
    return j + 1;
  }

  void LineFeed() {
    if (row_ < rows_ - 1) {
      ++row_;
      return;
    }
    cells_.erase(cells_.begin());
    cells_.push_back(std::vector<TermCell>(size_t(columns_)));
  }

  void Control(uint8_t b) {
    switch (b) {
      case '\n': LineFeed(); break;
      case '\r': column_ = 0; wrap_pending_ = false; break;
      case '\b': if (column_ > 0) --column_; wrap_pending_ = false; break;
      case '\a': ++beeps_; break;
      default: stray_ = true;
    }
  }

  // Writing into half of a fullwidth character blanks the other half.
  void Clobber(int column) {
    std::vector<TermCell>& line = cells_[size_t(row_)];
    if (line[size_t(column)].pad && column > 0) line[size_t(column - 1)] = TermCell{};
    if (!line[size_t(column)].pad && column + 1 < columns_ && line[size_t(column + 1)].pad)
      line[size_t(column + 1)] = TermCell{};
  }

  void Glyph(uint32_t cp) {
    const int width = Wide(cp) ? 2 : 1;
    if (wrap_pending_ || column_ + width > columns_) {
      wrapped_ = true;
      column_ = 0;
      LineFeed();
      wrap_pending_ = false;
    }
    for (int k = 0; k < width; ++k) Clobber(column_ + k);
    TermCell& cell = cells_[size_t(row_)][size_t(column_)];
    cell = TermCell{cp, fg_, bg_, false, true};
    if (width == 2) cells_[size_t(row_)][size_t(column_ + 1)] = TermCell{cp, fg_, bg_, true, true};
    column_ += width;
    if (column_ >= columns_) {
      column_ = columns_ - 1;
      wrap_pending_ = true;
    }
  }

  int rows_, columns_;
  std::vector<std::vector<TermCell>> cells_;
  int row_ = 0, column_ = 0;
  int fg_ = -1, bg_ = -1;
  bool wrap_pending_ = false;
  int beeps_ = 0;
  bool stray_ = false;
  bool wrapped_ = false;
};

}  // namespace bios

#endif  // HOST_BIOS_VIEW_CELLS_FOR_TEST_H_
