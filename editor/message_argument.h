// A message given on the command line, in the locale's charset, turned into the code page
// 437 bytes a reminder file holds, with the checks the menu's line input makes by itself.
#ifndef EDITOR_MESSAGE_ARGUMENT_H_
#define EDITOR_MESSAGE_ARGUMENT_H_

#include <string>
#include <string_view>

namespace editor {

constexpr size_t kMessageMax = 126;  // as many characters as the menu's line input takes

// The message's code page 437 bytes from UTF-8 text. Empty when taken, else why not, with
// the character named in the locale's charset.
std::string MessageFromUtf8(std::string_view utf8, std::string* cp437);
// The same from text in the locale's charset.
std::string MessageFromArgument(std::string_view argument, std::string* cp437);

}  // namespace editor

#endif  // EDITOR_MESSAGE_ARGUMENT_H_
