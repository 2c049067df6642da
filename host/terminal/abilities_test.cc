/*
 * Checks from tables how facts about a terminal become its kind, cursor addressing and fullwidth
 * forms. The first test fills the facts by hand, so its results do not depend on the host; the
 * next takes them from the system's terminfo and passes them through the same decision. The last
 * two cover the charset that a locale names, and the final one changes LC_ALL for the whole
 * process, then puts it back.
 */
#include "host/terminal/abilities.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

using term::Kind;

TEST(Abilities, DecidedFromTerminfoNoColorAndLocale) {
  struct Case {
    const char* what;
    term::Facts facts;
    Kind kind;
    bool cup;
    bool fullwidth;
  };
  // A terminal that terminfo knows, with the defaults of a UTF-8 charset and no NO_COLOR or
  // COLORTERM; the variants below change only the fields they are about.
  auto facts = [](const char* name, int colors, bool cup) {
    term::Facts f;
    f.terminal = true;
    f.term = name;
    f.terminfo_found = true;
    f.colors = colors;
    f.cup = cup;
    return f;
  };
  term::Facts none = facts("xterm-256color", 256, true);
  none.terminal = false;
  // Decide tests for dumb before it looks at COLORTERM, so truecolor changes nothing here.
  term::Facts dumb_truecolor = facts("dumb", -1, false);
  dumb_truecolor.colorterm = "truecolor";
  term::Facts no_color = facts("xterm-256color", 256, true);
  no_color.no_color = "1";
  term::Facts empty_no_color = facts("xterm-256color", 256, true);
  empty_no_color.no_color = "";
  // COLORTERM counts only when the database has no entry; here there is one, and its -1 is below
  // 8.
  term::Facts mono_truecolor = facts("vt100", -1, true);
  mono_truecolor.colorterm = "truecolor";
  term::Facts linux_console = facts("linux", 8, true);
  linux_console.linux_console = true;
  term::Facts latin1 = facts("xterm", 8, true);
  latin1.charset = "ISO-8859-1";
  term::Facts utf8_spelt = facts("xterm", 8, true);
  utf8_spelt.charset = "utf8";
  // cup is false here, yet cursor addressing is expected: without an entry Decide ignores cup and
  // assumes an ANSI terminal.
  term::Facts unknown = facts("no-such-terminal", -1, false);
  unknown.terminfo_found = false;
  term::Facts unknown_colorterm = unknown;
  unknown_colorterm.colorterm = "24bit";
  term::Facts unset = facts("", -1, false);
  unset.terminfo_found = false;
  // The kind does not depend on cup but fullwidth does, hence kColor with both flags false.
  term::Facts no_cup = facts("glass", 8, false);

  const Case cases[] = {
      {"no terminal", none, Kind::kNone, false, false},
      {"colour xterm", facts("xterm-256color", 256, true), Kind::kColor, true, true},
      {"eight colours are enough", facts("ansi", 8, true), Kind::kColor, true, true},
      {"two colours are none", facts("xterm-mono", 2, true), Kind::kMonochrome, true, true},
      {"no colour count", facts("vt100", -1, true), Kind::kMonochrome, true, true},
      {"dumb whatever COLORTERM says", dumb_truecolor, Kind::kMonochrome, false, false},
      {"COLORTERM does not lift a colourless entry", mono_truecolor, Kind::kMonochrome, true,
       true},
      {"NO_COLOR set", no_color, Kind::kMonochrome, true, true},
      {"NO_COLOR empty counts as unset", empty_no_color, Kind::kColor, true, true},
      {"Linux console: no fullwidth forms", linux_console, Kind::kColor, true, false},
      {"non-UTF-8 locale: no fullwidth forms", latin1, Kind::kColor, true, false},
      {"utf8 spelt otherwise", utf8_spelt, Kind::kColor, true, true},
      {"entry without cup", no_cup, Kind::kColor, false, false},
      {"unknown to the database", unknown, Kind::kMonochrome, true, true},
      {"unknown, COLORTERM vouches", unknown_colorterm, Kind::kColor, true, true},
      {"TERM unset", unset, Kind::kMonochrome, false, false},
  };
  for (const Case& c : cases) {
    term::Abilities a = term::Decide(c.facts);
    EXPECT_EQ(a.kind, c.kind) << c.what;
    EXPECT_EQ(a.cursor_addressing, c.cup) << c.what;
    EXPECT_EQ(a.fullwidth, c.fullwidth) << c.what;
  }
}

// The system's own database, as the programs read it.
TEST(Abilities, TerminfoEntriesOfTheSystem) {
  struct Case {
    const char* term;
    bool found;
    Kind kind;
    bool cup;
    bool fullwidth;
  };
  // The first four rows need their entries in the host's terminfo; the last needs its name to be
  // absent.
  const Case cases[] = {
      {"dumb", true, Kind::kMonochrome, false, false},
      {"xterm-256color", true, Kind::kColor, true, true},
      {"vt100", true, Kind::kMonochrome, true, true},
      {"linux", true, Kind::kColor, true, false},
      {"no-such-terminal-here", false, Kind::kMonochrome, true, true},
  };
  for (const Case& c : cases) {
    // The other facts keep their defaults, so NO_COLOR, COLORTERM and the locale of the test run
    // do not sway the result.
    term::Facts f;
    f.terminal = true;
    f.term = c.term;
    term::LookUpTerminfo(&f);
    EXPECT_EQ(f.terminfo_found, c.found) << c.term;
    term::Abilities a = term::Decide(f);
    EXPECT_EQ(a.kind, c.kind) << c.term;
    EXPECT_EQ(a.cursor_addressing, c.cup) << c.term;
    EXPECT_EQ(a.fullwidth, c.fullwidth) << c.term;
  }
}

TEST(Abilities, CharsetOfALocaleName) {
  struct Case {
    const char* name;
    const char* charset;
  };
  // The charset ends at the @ modifier and keeps its spelling, so C.utf8 gives utf8, not UTF-8.
  const Case cases[] = {{"en_US.UTF-8", "UTF-8"},          {"de_DE.ISO-8859-1@euro", "ISO-8859-1"},
                        {"C.utf8", "utf8"},                {"C", term::kAsciiCharset},
                        {"", term::kAsciiCharset},         {"fr_FR", term::kAsciiCharset}};
  for (const Case& c : cases) EXPECT_EQ(term::CharsetOfLocaleName(c.name), c.charset) << c.name;
}

// A locale the system has no files for still names its charset.
TEST(Abilities, LocaleTheSystemLacksStillNamesItsCharset) {
  const char* saved = getenv("LC_ALL");
  // Copied before setenv, which may invalidate the string getenv points to; after that, saved is
  // only compared with null.
  std::string keep = saved ? saved : "";
  setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
  term::Abilities a;
  a.charset = term::LocaleCharset();
  EXPECT_TRUE(a.Utf8()) << a.charset;
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(term::LocaleCharset(), term::kAsciiCharset);
  // A variable that was unset is removed again, not left empty. The checks above are EXPECTs, so a
  // failed one still lets the test reach this restore.
  if (saved) setenv("LC_ALL", keep.c_str(), 1);
  else unsetenv("LC_ALL");
}

}  // namespace
