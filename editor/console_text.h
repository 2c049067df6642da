// Lines and numbers on the console, each write and read followed by the I/O check, which
// reports the caller's line.
#ifndef EDITOR_CONSOLE_TEXT_H_
#define EDITOR_CONSOLE_TEXT_H_

#include <cstdint>
#include <source_location>
#include <string>
#include <string_view>

namespace editor {

// The text and a line end.
void WriteLine(std::string_view text, std::source_location where = std::source_location::current());
// The text with no line end: the answer is typed behind it.
void WritePrompt(std::string_view text, std::source_location where = std::source_location::current());
// A number from standard input, its low 16 bits; the rest of its line is discarded.
int16_t ReadNumber(std::source_location where = std::source_location::current());
// One line of standard input (at most 255 characters); the rest of it is discarded.
std::string ReadWholeLine(std::source_location where = std::source_location::current());

}  // namespace editor

#endif  // EDITOR_CONSOLE_TEXT_H_
