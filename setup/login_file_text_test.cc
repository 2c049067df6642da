// The login-file rewriter: lines of ours out, or the first one in place, every other byte
// as it was.
#include "setup/login_file_text.h"

#include <gtest/gtest.h>

namespace {

// Both this and kNew end in the mark, so both count as lines of ours.
const std::string kOurs = "old line  # daymind reminders";
const std::string kNew = "new line  # daymind reminders";

struct Case {
  std::string text;
  std::string removed;   // WithoutLoginLines
  std::string replaced;  // WithLoginLineReplaced by kNew
  size_t count;
};

// kOurs without a line end shows a difference: removal leaves "", while replacement writes an LF
// after the new line. The NUL case passes its length, 4, since the string would otherwise stop at
// the NUL.
std::vector<Case> Cases() {
  return {
      {"", "", "", 0},
      {"a\nb", "a\nb", "a\nb", 0},
      {kOurs + "\n", "", kNew + "\n", 1},
      {kOurs, "", kNew + "\n", 1},
      {"a\r\n" + kOurs + "\nz", "a\r\nz", "a\r\n" + kNew + "\nz", 1},
      {"a\n" + kOurs, "a\n", "a\n" + kNew + "\n", 1},
      {"a\n" + kOurs + "\nb\n" + kOurs + "\nc\n", "a\nb\nc\n", "a\n" + kNew + "\nb\nc\n", 2},
      // Mentioned mid-line, or followed by a CR: not a line of ours.
      {"x  # daymind reminders y\n" + kOurs + "\r\n", "x  # daymind reminders y\n" + kOurs + "\r\n",
       "x  # daymind reminders y\n" + kOurs + "\r\n", 0},
      {"\n\n" + kOurs + "\n\n", "\n\n\n", "\n\n" + kNew + "\n\n", 1},
      {std::string("a\0b\n", 4) + kOurs + "\n", std::string("a\0b\n", 4),
       std::string("a\0b\n", 4) + kNew + "\n", 1},
  };
}

TEST(LoginFileTextTest, LinesOfOursRemovedOrReplacedInPlace) {
  for (const Case& c : Cases()) {
    // Puts the case's text into the report of a failed check.
    SCOPED_TRACE(testing::PrintToString(c.text));
    EXPECT_EQ(CountLoginLines(c.text), c.count);
    EXPECT_EQ(WithoutLoginLines(c.text), c.removed);
    EXPECT_EQ(WithLoginLineReplaced(c.text, kNew), c.replaced);
  }
}

TEST(LoginFileTextTest, HoldsOnlyAWholeLine) {
  EXPECT_TRUE(HoldsLine("a\n" + kNew, kNew));
  EXPECT_TRUE(HoldsLine(kNew + "\nb\n", kNew));
  EXPECT_FALSE(HoldsLine("x" + kNew + "\n", kNew));
  // The CR is part of the held line, which therefore no longer equals kNew.
  EXPECT_FALSE(HoldsLine(kNew + "\r\n", kNew));
}

TEST(LoginFileTextTest, AnAppendedLineStandsAlone) {
  EXPECT_EQ(LineToAppend("", kNew), kNew + "\n");
  EXPECT_EQ(LineToAppend("a\n", kNew), kNew + "\n");
  // Without the leading LF the new line would be glued to export A=1.
  EXPECT_EQ(LineToAppend("export A=1", kNew), "\n" + kNew + "\n");
}

}  // namespace
