/*
 * Wraps the runtime's console calls so that a failed one is reported at the caller's source
 * location. Both readers take their value first and then skip the rest of the line, so the next
 * read starts on a fresh one.
 */
#include "editor/console_text.h"

#include "shared/runtime.h"

namespace editor {

void WriteLine(std::string_view text, std::source_location where) {
  rt::WriteLine(rt::Output(), text);
  rt::IOCheck(where);
}

void WritePrompt(std::string_view text, std::source_location where) {
  rt::Write(rt::Output(), text);
  rt::IOCheck(where);
}

int16_t ReadNumber(std::source_location where) {
  int16_t value = static_cast<int16_t>(rt::ReadInteger(rt::Input()));  // the low 16 bits
  rt::IOCheck(where);
  rt::SkipToNextLine(rt::Input());
  rt::IOCheck(where);
  return value;
}

std::string ReadWholeLine(std::source_location where) {
  std::string line = rt::ReadLine(rt::Input(), rt::kLineMax);
  rt::IOCheck(where);
  rt::SkipToNextLine(rt::Input());
  rt::IOCheck(where);
  return line;
}

}  // namespace editor
