// Standard output as text for other programs: written in large blocks, and a write that
// fails ends the program with a line on standard error.
#ifndef EDITOR_PLAIN_OUTPUT_H_
#define EDITOR_PLAIN_OUTPUT_H_

#include <cstddef>
#include <string_view>

namespace editor {

// Text of any length, after what is waiting.
void PutOutput(std::string_view text);
// Where the next text goes, with room for kOutputRoom bytes; the caller puts text there
// and hands its end to OutputTo.
constexpr size_t kOutputRoom = 4096;
char* OutputRoom();
// Takes the text put up to end; writes a block once enough is waiting.
void OutputTo(char* end);
// Writes what is waiting; at the end of the command.
void FlushOutput();

}  // namespace editor

#endif  // EDITOR_PLAIN_OUTPUT_H_
