// The three quoting dialects: what each leaves to its reader, for the names that need it.
#include <gtest/gtest.h>

#include "setup/desktop_values.h"
#include "setup/fish_words.h"
#include "setup/sh_words.h"

namespace {

struct Case {
  const char* text;
  const char* sh;
  const char* fish;
  const char* exec;  // as an Exec argument in a desktop entry
};

// The exec column goes through two layers: a backslash is put before what is special inside double
// quotes, then the entry value doubles each backslash. So a\b becomes a\\b and then a\\\\b, and $
// ends up behind two backslashes. A % is doubled but needs no quotes by itself: 50% becomes 50%%.
const Case kCases[] = {
    {"/usr/bin/daymind", "'/usr/bin/daymind'", "'/usr/bin/daymind'", "/usr/bin/daymind"},
    {"", "''", "''", ""},
    {"it's", "'it'\\''s'", "'it\\'s'", "\"it's\""},
    {"a\\b", "'a\\b'", "'a\\\\b'", "\"a\\\\\\\\b\""},
    {"$HOME `x`", "'$HOME `x`'", "'$HOME `x`'", "\"\\\\$HOME \\\\`x\\\\`\""},
    {"say \"hi\"", "'say \"hi\"'", "'say \"hi\"'", "\"say \\\\\"hi\\\\\"\""},
    {"50%", "'50%'", "'50%'", "50%%"},
    {"%u x", "'%u x'", "'%u x'", "\"%%u x\""},
    {"a;b", "'a;b'", "'a;b'", "\"a;b\""},
    {"/o/a-b_c.d+e,f:g@h=i", "'/o/a-b_c.d+e,f:g@h=i'", "'/o/a-b_c.d+e,f:g@h=i'",
     "/o/a-b_c.d+e,f:g@h=i"},
    {"caf\xc3\xa9", "'caf\xc3\xa9'", "'caf\xc3\xa9'", "\"caf\xc3\xa9\""},
};

TEST(WordsTest, EachDialectQuotesWhatItsReaderWouldTakeApart) {
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ShWord(c.text), c.sh);
    EXPECT_EQ(FishWord(c.text), c.fish);
    EXPECT_EQ(ExecArgument(c.text), c.exec);
  }
}

TEST(WordsTest, AnEntryValueDoublesOnlyBackslashes) {
  // The \n here is a backslash and an n, not a line break. The space, $, quotes and % stay as they
  // are, since escaping them belongs to ExecArgument.
  EXPECT_EQ(EntryValue("/a b/\\n/$x \"%u\""), "/a b/\\\\n/$x \"%u\"");
}

}  // namespace
