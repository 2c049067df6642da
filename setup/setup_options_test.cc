/*
 * Tests the parser through the result it returns, without the printing and the exit around it. One
 * test is a table of refused command lines with the exact message for each, so a change of wording
 * must be made here too. The other goes through the accepted forms and checks the mode, the
 * directory and the words passed on to a program.
 */
#include "setup/setup_options.h"

#include <gtest/gtest.h>

namespace {

using Request = cmdline::Request;

TEST(SetupOptionsTest, UsageErrorsSayWhy) {
  // Some rows break two rules and so settle which one is reported: --x a b names the unknown
  // option, not the second directory, and --login --run is told about the order, not about the
  // missing program.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--remove", "--login"}, "--remove goes alone with a directory"},
      {{"--desktop", "--remove", "d"}, "--remove goes alone with a directory"},
      {{"--login", "--run"}, "--run comes first"},
      {{"--run"}, "--run needs daymind or daymedit"},
      {{"--run", "../daymind"}, "--run takes daymind or daymedit, not '../daymind'"},
      {{"a", "b", "--login"}, "one directory only"},
      {{"--x", "a", "b"}, "unknown option '--x'"},
      {{"-"}, "unknown option '-'"},
      {{"--login", "--help"}, "--help takes no other argument"},
      {{"--version", "x"}, "--version takes no other argument"},
      {{"--login", "--login"}, "--login given twice"},
      {{"--run=ls"}, "--run takes daymind or daymedit, not 'ls'"},
      {{""}, "the directory name is empty"},
      {{"--login", "/home/u/d\n"}, "a directory name with a control character cannot be a drive"},
      {{"d\x1b[2J"}, "a directory name with a control character cannot be a drive"},
      {{"--desktop", "d\x7f"}, "a directory name with a control character cannot be a drive"},
  };
  for (const auto& [arguments, why] : cases) {
    // Shows which row failed, with control characters in a readable form.
    SCOPED_TRACE(testing::PrintToString(arguments));
    const ParsedSetupOptions parsed = ParseSetupOptions(arguments);
    EXPECT_EQ(parsed.request, Request::kBadUsage);
    EXPECT_EQ(parsed.error, why);
  }
}

TEST(SetupOptionsTest, WhatEachFormAsksFor) {
  // Options may stand on either side of the directory.
  ParsedSetupOptions parsed = ParseSetupOptions({"--desktop", "d", "--login"});
  ASSERT_EQ(parsed.request, Request::kWork);
  EXPECT_EQ(parsed.options.mode, SetupMode::kSetUp);
  EXPECT_TRUE(parsed.options.login && parsed.options.desktop);
  EXPECT_EQ(parsed.options.directory, "d");

  parsed = ParseSetupOptions({"--login", "--", "-d"});  // a name that starts with '-'
  EXPECT_EQ(parsed.options.directory, "-d");

  // The parser does not fill in ~/drive-c: with no directory named the value stays empty, which
  // the caller can tell from a name.
  parsed = ParseSetupOptions({});
  EXPECT_EQ(parsed.options.directory, std::nullopt);
  // A drive that is gone may have a name no drive could have: its state still goes.
  parsed = ParseSetupOptions({"--remove", "a\tb"});
  EXPECT_EQ(parsed.options.mode, SetupMode::kRemove);
  EXPECT_EQ(parsed.options.directory, "a\tb");

  // The --help after the program is daymedit's, so the request stays kWork. The empty word and the
  // line break, which would be refused in a directory to set up, pass through unchanged.
  parsed = ParseSetupOptions({"--run", "daymedit", "--help", "", "a\nb"});
  ASSERT_EQ(parsed.request, Request::kWork);
  EXPECT_EQ(parsed.options.mode, SetupMode::kRun);
  EXPECT_EQ(parsed.options.program, "daymedit");
  EXPECT_EQ(parsed.options.arguments, (std::vector<std::string>{"--help", "", "a\nb"}));

  // With the = form the program takes up no word of its own, so its arguments begin at the second
  // word.
  parsed = ParseSetupOptions({"--run=daymind", "--ahead", "3"});
  EXPECT_EQ(parsed.options.program, "daymind");
  EXPECT_EQ(parsed.options.arguments, (std::vector<std::string>{"--ahead", "3"}));

  EXPECT_EQ(ParseSetupOptions({"--help"}).request, Request::kHelp);
  EXPECT_EQ(ParseSetupOptions({"--version"}).request, Request::kVersion);
}

}  // namespace
