// The text of a login file as daymind-setup changes it: lines end at LF (a CR stays part of
// its line), a line of ours ends in kLoginMark, and every other byte is kept as it was.
#ifndef SETUP_LOGIN_FILE_TEXT_H_
#define SETUP_LOGIN_FILE_TEXT_H_

#include <cstddef>
#include <string>
#include <string_view>

// How many lines of ours the text holds.
size_t CountLoginLines(std::string_view text);
// Whether one of its lines is exactly `line`.
bool HoldsLine(std::string_view text, std::string_view line);
// The text without the lines of ours. A last line without its line end keeps none.
std::string WithoutLoginLines(std::string_view text);
// The text with the first line of ours replaced by `line` (ended by LF) and the others
// removed.
std::string WithLoginLineReplaced(std::string_view text, std::string_view line);
// What to append to the text for `line` to stand alone as its last line: a last line
// without its line end is ended first.
std::string LineToAppend(std::string_view text, std::string_view line);

#endif  // SETUP_LOGIN_FILE_TEXT_H_
