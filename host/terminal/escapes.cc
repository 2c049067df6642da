/*
 * Builds the escape sequences that move the cursor, clear and colour, appending to the caller's
 * string, and finds the terminal's cursor report among bytes read. Rows and columns are 0-based
 * for callers and 1-based on the wire, so one is added going out and taken off coming in.
 */
#include "host/terminal/escapes.h"

namespace term {
namespace {

constexpr std::string_view kCsi = "\x1b[";
constexpr size_t kLongestNumber = 5;  // a longer run of digits is no report of ours

void AppendNumber(int value, std::string* out) { *out += std::to_string(value); }

// Digits at *at, at most kLongestNumber of them; false when there are none.
bool ReadNumber(std::string_view bytes, size_t* at, int* value) {
  size_t start = *at;
  *value = 0;
  // Five digits reach at most 99999, which fits an int; a sixth stays unread and fails the
  // caller's test for the separator.
  while (*at < bytes.size() && bytes[*at] >= '0' && bytes[*at] <= '9' &&
         *at - start < kLongestNumber)
    *value = *value * 10 + (bytes[(*at)++] - '0');
  return *at > start;
}

}  // namespace

void AppendMoveTo(int row, int column, std::string* out) {
  *out += kCsi;
  AppendNumber(row + 1, out);
  *out += ';';
  AppendNumber(column + 1, out);
  *out += 'H';
}

void AppendHome(std::string* out) {
  *out += kCsi;
  *out += 'H';
}

void AppendClearScreen(std::string* out) {
  AppendHome(out);
  *out += kCsi;
  *out += "2J";
}

void AppendSgr(std::string_view parameters, std::string* out) {
  *out += kCsi;
  *out += parameters;
  *out += 'm';
}

void AppendDefaultColors(std::string* out) { AppendSgr("0", out); }

// For x, ESC and then [3;10R the results are row 2, column 9, start 1 and end 8; without a report
// they stay untouched.
bool FindCursorReport(std::string_view bytes, int* row, int* column, size_t* start, size_t* end) {
  // A key sequence ahead of the report, such as ESC [ A, only moves the search on.
  for (size_t at = bytes.find(kCsi); at != std::string_view::npos; at = bytes.find(kCsi, at + 1)) {
    size_t i = at + kCsi.size();
    int r = 0, c = 0;
    if (!ReadNumber(bytes, &i, &r) || i >= bytes.size() || bytes[i++] != ';') continue;
    if (!ReadNumber(bytes, &i, &c) || i >= bytes.size() || bytes[i] != 'R') continue;
    if (r < 1 || c < 1) continue;
    *row = r - 1;
    *column = c - 1;
    *start = at;
    *end = i + 1;
    return true;
  }
  return false;
}

}  // namespace term
