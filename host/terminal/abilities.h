// What the terminal can show, decided once when it is opened, from the terminal database
// (terminfo), NO_COLOR and the locale.
#ifndef HOST_TERMINAL_ABILITIES_H_
#define HOST_TERMINAL_ABILITIES_H_

#include <string>

namespace term {

enum class Kind {
  kNone,        // no terminal: plain bytes on standard input and output
  kColor,       // a terminal with at least 8 colours
  kMonochrome,  // a terminal without colours (TERM=dumb, fewer than 8, NO_COLOR)
};

struct Abilities {
  Kind kind = Kind::kNone;
  // Escape sequences may be sent (terminfo has cup). Without it the console writes plain
  // bytes, as without a terminal, and keys are still read from the terminal in raw mode.
  bool cursor_addressing = false;
  // Fullwidth forms (U+FF01...) show two cells wide. Not on the Linux console, nor in a
  // locale whose charset is not UTF-8.
  bool fullwidth = false;
  // The locale's charset; glyphs go through it when it is not UTF-8.
  std::string charset = "UTF-8";
  bool Utf8() const;
};

// What the host tells about the terminal, gathered at open.
struct Facts {
  bool terminal = false;      // a controlling terminal was opened
  std::string term;           // TERM ("" when unset)
  std::string no_color;       // NO_COLOR ("" when unset)
  std::string colorterm;      // COLORTERM ("" when unset)
  bool terminfo_found = false;
  int colors = -1;            // terminfo colors; negative when absent
  bool cup = false;           // terminfo cursor addressing
  bool linux_console = false;  // the terminfo entry is the Linux text console's
  std::string charset = "UTF-8";
};

Abilities Decide(const Facts& facts);

// TERM, NO_COLOR and COLORTERM from the environment; for a terminal, also the locale's
// charset and what terminfo says of TERM.
Facts GatherFacts(bool terminal);
// What standard output can show when it is a terminal itself (Kind::kNone when it is not):
// for text on standard output that marks some of its characters for a person.
Abilities StandardOutputAbilities();

// Fills the terminfo part of facts for facts->term (terminfo_found, colors, cup,
// linux_console) from the system's terminal database.
void LookUpTerminfo(Facts* facts);
// The charset of the locale the environment names (LC_ALL, LC_CTYPE, LANG), as the C
// library gives it; for a locale the system lacks, the one its name gives.
std::string LocaleCharset();
// The charset in a locale name: "en_US.UTF-8" gives "UTF-8"; a name without one, ASCII.
std::string CharsetOfLocaleName(const std::string& name);
constexpr const char* kAsciiCharset = "ANSI_X3.4-1968";

}  // namespace term

#endif  // HOST_TERMINAL_ABILITIES_H_
