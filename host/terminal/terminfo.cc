// The terminal database and the locale, read through ncurses' terminfo and the C library.
#include <langinfo.h>
#include <unistd.h>

// term.h names a struct "term", as this layer's namespace is named: its tag is renamed here.
#define term terminfo_entry
#include <curses.h>
#include <term.h>
#undef term

#include <clocale>
#include <cstdlib>
#include <string>

#include "host/dos/shared_library.h"
#include "host/terminal/abilities.h"

// curses.h defines macros that clash with ordinary names.
#undef lines
#undef columns

namespace term {
namespace {

// The system's terminfo library, loaded the first time a terminal is looked up: a start
// without a terminal (at boot, output redirected) maps the C library alone.
struct Terminfo {
  decltype(&::setupterm) setupterm = nullptr;
  decltype(&::tigetnum) tigetnum = nullptr;
  decltype(&::tigetstr) tigetstr = nullptr;
  decltype(&::del_curterm) del_curterm = nullptr;
  TERMINAL** current = nullptr;  // the entry setupterm read
};

const Terminfo* Load() {
  // Its run-time names: a library of its own (Debian, Fedora), or inside ncurses (Arch).
  for (const char* soname : {"libtinfo.so.6", "libncursesw.so.6", "libncurses.so.6"}) {
    void* library = dos::LoadLibrary(soname);
    if (library == nullptr) continue;
    static Terminfo t;
    if (dos::LibraryFunction(library, "setupterm", &t.setupterm) &&
        dos::LibraryFunction(library, "tigetnum", &t.tigetnum) &&
        dos::LibraryFunction(library, "tigetstr", &t.tigetstr) &&
        dos::LibraryFunction(library, "del_curterm", &t.del_curterm) &&
        dos::LibraryFunction(library, "cur_term", &t.current))
      return &t;
    dos::UnloadLibrary(library);
  }
  return nullptr;
}

const Terminfo* LoadTerminfo() {
  static const Terminfo* terminfo = Load();
  return terminfo;
}

std::string Environment(const char* name) {
  const char* value = getenv(name);
  return value ? value : "";
}

}  // namespace

void LookUpTerminfo(Facts* facts) {
  facts->terminfo_found = false;
  if (facts->term.empty()) return;
  const Terminfo* t = LoadTerminfo();
  if (t == nullptr) return;  // no terminfo library: a terminal without an entry
  int status = 0;
  // Output to /dev/null: setupterm only reads the entry, it never writes to the terminal.
  if (t->setupterm(facts->term.c_str(), -1, &status) != OK || status != 1) return;
  facts->terminfo_found = true;
  facts->colors = t->tigetnum(const_cast<char*>("colors"));
  char* cup = t->tigetstr(const_cast<char*>("cup"));
  facts->cup = cup != nullptr && cup != reinterpret_cast<char*>(-1) && *cup != '\0';
  // The entry's names, "linux|Linux console": the Linux console and entries named after it.
  TERMINAL* entry = *t->current;
  const char* names = entry ? entry->type.term_names : nullptr;
  std::string name = names ? names : facts->term;
  facts->linux_console = name.rfind("linux", 0) == 0;
  t->del_curterm(entry);
}

Facts GatherFacts(bool terminal) {
  Facts facts;
  facts.terminal = terminal;
  facts.term = Environment("TERM");
  facts.no_color = Environment("NO_COLOR");
  facts.colorterm = Environment("COLORTERM");
  // Only a terminal is written in the locale's charset: without one, nothing asks for it.
  if (terminal) {
    facts.charset = LocaleCharset();
    LookUpTerminfo(&facts);
  }
  return facts;
}

Abilities StandardOutputAbilities() { return Decide(GatherFacts(isatty(STDOUT_FILENO) == 1)); }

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
