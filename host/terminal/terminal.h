// The controlling terminal (/dev/tty) that shows the console, whatever standard input and
// output are, and the one place that decides terminal or plain. Open takes the terminal in
// raw mode and decides what it can show (abilities.h); Restore gives its own settings back.
// Without a terminal, or on one that cannot address the cursor, the console writes plain
// bytes; without a terminal it also reads standard input.
#ifndef HOST_TERMINAL_TERMINAL_H_
#define HOST_TERMINAL_TERMINAL_H_

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "host/terminal/abilities.h"

namespace term {

// Opens the terminal once: raw mode, its abilities decided. False when the process has none.
bool Open();
// The terminal's own settings back; safe to run twice, or when nothing was changed. The
// answer to a cursor query still awaited is read first (within the query's time limit),
// so that none of it is left in the input for the shell.
void Restore();

// What the terminal can show; Kind::kNone until Open found one.
const Abilities& Current();
// The console writes plain bytes: no terminal, or one without cursor addressing.
bool Plain();
// Whether the terminal shows colours (Current().kind == Kind::kColor).
bool HasColors();

// Rows and columns the terminal reports; 25 x 80 when it reports none or is not open.
void Size(int* rows, int* columns);

// The cursor position the terminal reports (0-based), asked for now and awaited; false when
// it does not answer in time, or cannot address the cursor, or a break or termination
// request cut the wait short. Bytes typed meanwhile are kept for Read.
bool QueryCursor(int* row, int* column);

// Sends bytes to the terminal (standard output without one) in one write, glyphs in the
// locale's charset. 0 when all went out, else the host error (errno) of the failed write.
[[nodiscard]] int Write(std::string_view bytes);

enum class ReadResult {
  kData,
  kTimeout,
  kInterrupted,  // a break or termination request is pending, or came meanwhile
  kRepaint,      // the terminal was resized, or given back after a stop: show it again
  kEnd,          // no terminal and standard input has ended, or the terminal is gone
};
// Waits up to timeout_ms (negative: no limit) for bytes from the terminal (standard input
// without one). The check of the requests and the wait are one step, so a request never
// waits for the next key.
ReadResult Read(uint8_t* buffer, size_t capacity, size_t* got, int timeout_ms);
// Throws away input that has arrived and not been read.
void DiscardInput();

}  // namespace term

#endif  // HOST_TERMINAL_TERMINAL_H_
