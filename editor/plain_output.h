// Standard output as text for other programs: written in large blocks, and a write that
// fails ends the program with a line on standard error.
#ifndef EDITOR_PLAIN_OUTPUT_H_
#define EDITOR_PLAIN_OUTPUT_H_

#include <string_view>

namespace editor {

void PutOutput(std::string_view text);
// Writes what is waiting; at the end of the command.
void FlushOutput();

}  // namespace editor

#endif  // EDITOR_PLAIN_OUTPUT_H_
