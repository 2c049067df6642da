// The terminal database and the locale, read through ncurses' terminfo and the C library.
#include <langinfo.h>

// term.h names a struct "term", as this layer's namespace is named: its tag is renamed here.
#define term terminfo_entry
#include <curses.h>
#include <term.h>
#undef term

#include <clocale>
#include <cstdlib>
#include <string>

#include "host/terminal/abilities.h"

// curses.h defines macros that clash with ordinary names.
#undef lines
#undef columns

namespace term {

void LookUpTerminfo(Facts* facts) {
  facts->terminfo_found = false;
  if (facts->term.empty()) return;
  int status = 0;
  // Output to /dev/null: setupterm only reads the entry, it never writes to the terminal.
  if (setupterm(facts->term.c_str(), -1, &status) != OK || status != 1) return;
  facts->terminfo_found = true;
  facts->colors = tigetnum(const_cast<char*>("colors"));
  char* cup = tigetstr(const_cast<char*>("cup"));
  facts->cup = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != '\0';
  // The entry's names, "linux|Linux console": the Linux console and entries named after it.
  const char* names = cur_term ? cur_term->type.term_names : nullptr;
  std::string name = names ? names : facts->term;
  facts->linux_console = name.rfind("linux", 0) == 0;
  del_curterm(cur_term);
}

std::string CharsetOfLocaleName(const std::string& name) {
  // language_territory.codeset@modifier
  size_t dot = name.find('.');
  if (dot == std::string::npos) return kAsciiCharset;
  std::string codeset = name.substr(dot + 1, name.find('@', dot) - dot - 1);
  return codeset.empty() ? kAsciiCharset : codeset;
}

std::string LocaleCharset() {
  const char* names[] = {getenv("LC_ALL"), getenv("LC_CTYPE"), getenv("LANG")};
  std::string name;
  for (const char* n : names)
    if (n && *n) {
      name = n;
      break;
    }
  // Asked of the environment's locale, then the program's locale put back as it was.
  const char* current = setlocale(LC_CTYPE, nullptr);
  std::string saved = current ? current : "C";
  std::string charset;
  if (setlocale(LC_CTYPE, "")) charset = nl_langinfo(CODESET);
  setlocale(LC_CTYPE, saved.c_str());
  // A locale the system does not have still names the charset the terminal speaks.
  return charset.empty() ? CharsetOfLocaleName(name) : charset;
}

}  // namespace term
