// The controlling terminal (/dev/tty) that shows the console, whatever standard input and
// output are. Without one the console falls back to plain bytes on standard input and
// output. Raw mode is entered when the terminal is first opened and put back by Restore,
// which the exit sequence runs (it is registered with dos::OnRestore).
#ifndef HOST_TERMINAL_TERMINAL_H_
#define HOST_TERMINAL_TERMINAL_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace term {

// Opens the terminal once and puts it in raw mode; false when the process has none.
bool Open();
// The terminal's own settings back; safe to run twice, or when nothing was changed.
void Restore();

// Rows and columns the terminal reports; 25 x 80 when it reports none.
void Size(int* rows, int* columns);
// Whether the terminal shows colours, judged from TERM (and COLORTERM).
bool HasColors();
bool TermNameHasColors(const char* term, const char* colorterm);

// The cursor position the terminal reports (0-based); false when it does not answer.
// Bytes typed meanwhile are kept for Read.
bool QueryCursor(int* row, int* column);

// Sends bytes to the terminal (standard output without one) in one write.
void Write(std::string_view bytes);

enum class ReadResult { kData, kTimeout, kInterrupted, kEnd };
// Waits up to timeout_ms (negative: no limit) for bytes from the terminal (standard input
// without one). kInterrupted: a break or termination request is pending, or came meanwhile;
// the check and the wait are one step, so a request never waits for the next key.
ReadResult Read(uint8_t* buffer, size_t capacity, size_t* got, int timeout_ms);
// Throws away input that has arrived and not been read.
void DiscardInput();

}  // namespace term

#endif  // HOST_TERMINAL_TERMINAL_H_
