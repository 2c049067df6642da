/*
 * Runs MessageFromUtf8 over messages it takes and messages it refuses, then checks that the length
 * limit counts characters.
 */
#include "editor/message_argument.h"

#include <gtest/gtest.h>

namespace {

TEST(MessageArgumentTest, TakesWhatTheMenuCouldStoreAndNamesWhatItCannot) {
  struct Case {
    std::string utf8;
    std::string cp437;    // when taken
    std::string problem;  // a part of the reason, when refused
  };
  // Lengths 126 and 127 stand on the two sides of kMessageMax, and the message of blanks shows
  // that only one without characters is empty.
  const Case cases[] = {
      {"dentist", "dentist", ""},
      {"caf\xc3\xa9 \xc2\xbd \xe2\x96\x91", "caf\x82 \xab \xb0", ""},  // é ½ ░
      {std::string(126, 'x'), std::string(126, 'x'), ""},
      {"   ", "   ", ""},
      {"", "", "empty"},
      {std::string(127, 'x'), "", "127 characters long; at most 126"},
      {"two\nlines", "", "line break"},
      {"two\rlines", "", "line break"},
      {"end\x1a", "", "Ctrl-Z"},
      {"tab\there", "", "control character U+0009"},
      {"euro \xe2\x82\xac", "", "(U+20AC), which code page 437 lacks"},
      {"note \xe2\x99\xaa", "", "(U+266A), which code page 437 has only as a control byte"},
      {"bad \xff", "", "not valid"},
      {"cut \xc3", "", "not valid"},
  };
  for (const Case& c : cases) {
    // The loop shares its checks among the cases, so a failure needs the message to tell which
    // case it was.
    SCOPED_TRACE(testing::PrintToString(c.utf8));
    std::string cp437;
    const std::string problem = editor::MessageFromUtf8(c.utf8, &cp437);
    if (c.problem.empty()) {
      EXPECT_EQ(problem, "");
      EXPECT_EQ(cp437, c.cp437);
    } else {
      // Only a part is looked for, because the reason names the character in the locale's charset,
      // which differs between machines.
      EXPECT_NE(problem.find(c.problem), std::string::npos) << problem;
    }
  }
}

TEST(MessageArgumentTest, A126CharacterMessageOfTwoByteCharactersIsTaken) {
  std::string utf8;
  // This makes 252 bytes, which a limit counted in bytes would refuse; one more character below
  // makes 127.
  for (int i = 0; i < 126; ++i) utf8 += "\xc3\xa9";
  std::string cp437;
  EXPECT_EQ(editor::MessageFromUtf8(utf8, &cp437), "");
  EXPECT_EQ(cp437, std::string(126, '\x82'));
  EXPECT_NE(editor::MessageFromUtf8(utf8 + "\xc3\xa9", &cp437), "");
}

}  // namespace
