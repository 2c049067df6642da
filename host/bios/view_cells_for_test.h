// Test helper: reads the bytes of a terminal view back into cells, as a terminal would.
#ifndef HOST_BIOS_VIEW_CELLS_FOR_TEST_H_
#define HOST_BIOS_VIEW_CELLS_FOR_TEST_H_

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

namespace viewtest {

struct Cell {
  uint32_t ch = 0;  // 0: never written
  int fg = -1;      // SGR code, -1 default
  int bg = -1;
  bool pad = false;  // right half of a fullwidth character
};

struct Screen {
  std::vector<std::vector<Cell>> cells;
  bool stray_control = false;  // a control byte outside an escape sequence
  bool overflow = false;       // a character written past the last column or row
  int sgr_count = 0;
  Cell& at(int r, int c) { return cells[r][c]; }
};

inline bool Wide(uint32_t cp) { return cp == 0x3000 || (cp >= 0xFF01 && cp <= 0xFF5E); }

inline Screen Parse(const std::string& bytes, int rows, int columns) {
  Screen s;
  s.cells.assign(rows, std::vector<Cell>(columns));
  int row = 0, col = 0, fg = -1, bg = -1;
  for (size_t i = 0; i < bytes.size();) {
    uint8_t b = bytes[i];
    if (b == 0x1b && i + 1 < bytes.size() && bytes[i + 1] == '[') {
      size_t j = i + 2;
      std::vector<int> params{0};
      while (j < bytes.size() && (isdigit(bytes[j]) || bytes[j] == ';')) {
        if (bytes[j] == ';') params.push_back(0);
        else params.back() = params.back() * 10 + (bytes[j] - '0');
        ++j;
      }
      char final = j < bytes.size() ? bytes[j] : 0;
      if (final == 'H') {
        row = (params[0] ? params[0] : 1) - 1;
        col = (params.size() > 1 && params[1] ? params[1] : 1) - 1;
      } else if (final == 'm') {
        ++s.sgr_count;
        for (int p : params) {
          if (p == 0) fg = bg = -1;
          else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) fg = p;
          else if ((p >= 40 && p <= 47) || (p >= 100 && p <= 107)) bg = p;
        }
      } else {
        s.stray_control = true;
      }
      i = j + 1;
      continue;
    }
    if (b < 0x20 || b == 0x7f) {
      s.stray_control = true;
      ++i;
      continue;
    }
    uint32_t cp = b;
    int n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    if (n > 1) cp = b & (0xFF >> (n + 1));
    for (int k = 1; k < n && i + k < bytes.size(); ++k) cp = (cp << 6) | (bytes[i + k] & 0x3F);
    i += n;
    int width = Wide(cp) ? 2 : 1;
    if (row >= rows || col + width > columns) {
      s.overflow = true;
      continue;
    }
    s.cells[row][col] = Cell{cp, fg, bg, false};
    if (width == 2) s.cells[row][col + 1] = Cell{cp, fg, bg, true};
    col += width;
  }
  return s;
}

}  // namespace viewtest

#endif  // HOST_BIOS_VIEW_CELLS_FOR_TEST_H_
