/*
 * Escapes text in two layers: ExecArgument applies the Exec key's own doubling and quoting, then
 * passes the result through EntryValue, which doubles each backslash.
 */
#include "setup/desktop_values.h"

namespace {

bool IsPlain(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("/._+,:@=%-").find(c) != std::string_view::npos;
}

}  // namespace

std::string EntryValue(std::string_view text) {
  std::string value;
  for (char c : text) {
    if (c == '\\') value += '\\';
    value += c;
  }
  return value;
}

std::string ExecArgument(std::string_view text) {
  std::string argument;
  bool plain = true;
  for (char c : text) {
    if (c == '%') argument += '%';
    argument += c;
    plain = plain && IsPlain(c);
  }
  if (!plain) {
    std::string quoted = "\"";
    for (char c : argument) {
      // A $ becomes \$ here and \\$ once EntryValue has doubled the backslash.
      if (c == '"' || c == '`' || c == '$' || c == '\\') quoted += '\\';
      quoted += c;
    }
    argument = quoted + "\"";
  }
  return EntryValue(argument);
}
