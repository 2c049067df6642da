// Standard output as text for other programs: written in large blocks, and a write that
// fails ends the program with a line on standard error.
#ifndef EDITOR_PLAIN_OUTPUT_H_
#define EDITOR_PLAIN_OUTPUT_H_

#include <string>
#include <string_view>

namespace editor {

void PutOutput(std::string_view text);
// The text waiting to be written, for the caller to append to; then OutputAppended.
std::string* OutputWaiting();
// Writes a block once enough is waiting.
void OutputAppended();
// Writes what is waiting; at the end of the command.
void FlushOutput();

}  // namespace editor

#endif  // EDITOR_PLAIN_OUTPUT_H_
