#include "host/terminal/abilities.h"

#include <cctype>

namespace term {
namespace {

// "UTF-8", "utf8", "UTF8" all name UTF-8.
bool NamesUtf8(const std::string& charset) {
  std::string plain;
  for (char c : charset)
    if (c != '-' && c != '_') plain += char(std::tolower(static_cast<unsigned char>(c)));
  return plain == "utf8";
}

}  // namespace

bool Abilities::Utf8() const { return NamesUtf8(charset); }

Abilities Decide(const Facts& facts) {
  Abilities a;
  a.charset = facts.charset.empty() ? "UTF-8" : facts.charset;
  if (!facts.terminal) return a;
  bool dumb = facts.term.empty() || facts.term == "dumb";
  bool colors;
  if (dumb) {
    colors = false;
    a.cursor_addressing = false;
  } else if (facts.terminfo_found) {
    colors = facts.colors >= 8;
    a.cursor_addressing = facts.cup;
  } else {
    // A terminal the database does not know: taken as an ANSI terminal, with colours only
    // where COLORTERM vouches for them.
    colors = !facts.colorterm.empty();
    a.cursor_addressing = true;
  }
  if (!facts.no_color.empty()) colors = false;
  a.kind = colors ? Kind::kColor : Kind::kMonochrome;
  a.fullwidth = a.cursor_addressing && !facts.linux_console && a.Utf8();
  return a;
}

}  // namespace term
