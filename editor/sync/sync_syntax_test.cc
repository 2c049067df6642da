/*
 * Runs command lines through the reader and then TakeSyncOptions, as one step, and checks the
 * error text or the options that come out. The first test holds a table of lines with their
 * errors, then one setup line that uses each setup option and is checked field by field.
 */
#include "editor/sync/sync_syntax.h"

#include <gtest/gtest.h>

namespace editor {
namespace {

// "" when taken, else the usage error, whether the reader or the sync finds it.
std::string Error(std::vector<const char*> words, SyncOptions* options) {
  // A line the reader refuses must not reach TakeSyncOptions, which would look only at its own
  // rules and could answer "".
  const cmdline::CommandLine line =
      cmdline::Read(SyncSyntax(), std::span<const char* const>(words.data(), words.size()));
  if (line.request() == cmdline::Request::kBadUsage) return line.error();
  return TakeSyncOptions(line, options);
}

TEST(SyncSyntaxTest, EachOptionAndEachMistake) {
  const struct {
    std::vector<const char*> words;
    const char* error;
  } cases[] = {
      {{}, ""},
      {{"--dry-run", "--force"}, ""},
      {{"--setup"}, "--setup needs URL"},
      {{"--setup="}, "--setup takes a value"},
      {{"--user", "anna"}, "--user goes with --setup URL"},
      {{"--addressbook=https://h/a/"}, "--addressbook goes with --setup URL"},
      {{"--setup", "https://h/", "--dry-run"}, "--setup and --dry-run do not go together"},
      {{"--setup", "u", "--setup", "v"}, "--setup given twice"},
      {{"--setup", "u", "--leap-day", "feb29"}, "--leap-day takes feb28 or mar1, not 'feb29'"},
      {{"now"}, "unknown argument 'now'"},
      {{"--setup", "u", "--password-command", "a\nb"},
       "--password-command takes no control character"},
  };
  for (const auto& c : cases) {
    SyncOptions options;
    // The first word names the failing case; the case without words has none to print.
    EXPECT_EQ(Error(c.words, &options), c.error) << (c.words.empty() ? "" : c.words[0]);
  }
  SyncOptions options;
  // Mixes the two ways to give a value, --user=anna and --ca ca.pem. The address books must come
  // out in the order given.
  ASSERT_EQ(Error({"--setup", "https://h/c/", "--user=anna", "--password-command", "pass x",
                   "--addressbook", "https://h/a/", "--addressbook=https://h/b/", "--ca", "ca.pem",
                   "--yearly", "--leap-day=mar1"},
                  &options),
            "");
  EXPECT_TRUE(options.setup);
  EXPECT_EQ(options.url, "https://h/c/");
  EXPECT_EQ(options.user, "anna");
  EXPECT_EQ(options.password_command, "pass x");
  EXPECT_EQ(options.address_books, (std::vector<std::string>{"https://h/a/", "https://h/b/"}));
  EXPECT_EQ(options.ca_file, "ca.pem");
  EXPECT_TRUE(options.yearly);
  EXPECT_EQ(options.leap_day, LeapDay::kMar1);
}

}  // namespace
}  // namespace editor
