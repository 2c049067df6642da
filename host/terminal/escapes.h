// The escape sequences every view sends to the terminal, in one place. Rows and columns are
// 0-based here; the terminal counts from 1. Views send them only where the terminal can take
// them (Abilities().cursor_addressing): a terminal without cursor addressing gets none.
#ifndef HOST_TERMINAL_ESCAPES_H_
#define HOST_TERMINAL_ESCAPES_H_

#include <string>
#include <string_view>

namespace term {

// Cursor to row, column.
void AppendMoveTo(int row, int column, std::string* out);
// Cursor to the top left.
void AppendHome(std::string* out);
// Every cell blank in the current colours, cursor to the top left.
void AppendClearScreen(std::string* out);
// Select Graphic Rendition: parameters such as "0", "0;33;44".
void AppendSgr(std::string_view parameters, std::string* out);
// The terminal's default colours and rendition.
void AppendDefaultColors(std::string* out);

// Asks for the cursor position; the answer is ESC [ row ; column R.
constexpr std::string_view kCursorQuery = "\x1b[6n";

// Finds a cursor position report in bytes read from the terminal. On success *row and
// *column are 0-based and [*start, *end) is the report within bytes.
bool FindCursorReport(std::string_view bytes, int* row, int* column, size_t* start, size_t* end);

}  // namespace term

#endif  // HOST_TERMINAL_ESCAPES_H_
