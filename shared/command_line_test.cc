/*
 * Exercises the reader and the help writer on two small syntaxes over one option table: kCommand
 * takes operands and negative numbers but no --version, kProgram the reverse. ReadWords runs the
 * reader on literal words, and Summary flattens a good reading to one line, so a case is a row of
 * words beside the text expected. Mistakes are compared by their exact wording. Nothing here calls
 * the functions that end the program.
 */
#include "shared/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace cmdline {
namespace {

bool IsDigits(std::string_view value) {
  // The empty check matters: find_first_not_of finds nothing wrong in an empty value, and
  // "--count" followed by "" must be refused.
  return !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
}

// The options differ in how their value is checked: a validator, no value, a word list, an
// optional word and free text. Their order fixes the order in Summary and in the expected help.
const Option kOptions[] = {
    {.name = "--count", .takes = Takes::kValue, .value = "N", .accepted = "a number",
     .valid = IsDigits, .help = "how many\n"},
    {.name = "--dry-run", .help = "change nothing;\nonly say what\n"},
    {.name = "--side", .takes = Takes::kValue, .value = "left|right|up", .help = "where\n"},
    {.name = "--notify", .takes = Takes::kOptionalValue, .value = "fallback", .help = "tell\n"},
    {.name = "--name", .takes = Takes::kValue, .value = "TEXT", .help = "any text\n"},
};
// The error names the pair in this order, even for "--notify --count=1".
const Conflict kConflicts[] = {{"--count", "--notify"}};

// A command with operands, and a program without.
const Syntax kCommand = {.name = "tool do", .options = kOptions, .operands = "FILE...",
                         .purpose = "Does it.\n", .conflicts = kConflicts, .version = false,
                         .negative_numbers = true};
const Syntax kProgram = {.name = "tool", .options = kOptions, .purpose = "Is it.\n"};

// The result keeps a span over the vector's storage, so the vector must outlive any use of
// arguments().
CommandLine ReadWords(const Syntax& syntax, const std::vector<const char*>& words) {
  return Read(syntax, std::span<const char* const>(words.data(), words.size()));
}

// What a reading gave, in one line: "count=7 dry-run notify side=left | a b".
std::string Summary(const CommandLine& line) {
  std::string summary;
  // Goes by the table and not by the words, so "--side up --dry-run" reads "dry-run side=up".
  for (const Option& option : kOptions) {
    if (!line.Given(option.name)) continue;
    if (!summary.empty()) summary += ' ';
    summary.append(option.name + 2);
    // An empty value still prints its '=': "--name=" gives "name=", while a bare --notify gives
    // "notify".
    if (auto value = line.Value(option.name)) summary.append("=").append(*value);
  }
  summary += " |";
  for (std::string_view operand : line.operands()) summary.append(" ").append(operand);
  return summary;
}

TEST(CommandLine, ReadsOptionsInEitherFormAndOperandsAnywhere) {
  struct Case {
    std::vector<const char*> words;
    const char* read;
  };
  const Case cases[] = {
      {{}, " |"},
      {{"a", "--count=7", "b"}, "count=7 | a b"},
      {{"--count", "7", "a"}, "count=7 | a"},
      {{"--side", "up", "--dry-run"}, "dry-run side=up |"},
      {{"--side=left"}, "side=left |"},
      {{"--notify"}, "notify |"},
      {{"--notify=fallback", "x"}, "notify=fallback | x"},
      {{"--notify", "fallback"}, "notify | fallback"},  // an optional value only after '='
      {{"--name=", "x"}, "name= | x"},
      {{"--name", "--dry-run"}, "name=--dry-run |"},  // the next word, whatever it is
      {{"--name==a=b"}, "name==a=b |"},
      {{"--", "--count=7", "-x", "--"}, " | --count=7 -x --"},
      {{"-", "-5", "-12x"}, " | - -5 -12x"},  // standard input and negative numbers
      {{"--dry-run", "--", "--help"}, "dry-run | --help"},
      {{""}, " | "},
  };
  for (const Case& c : cases) {
    const CommandLine line = ReadWords(kCommand, c.words);
    ASSERT_EQ(line.request(), Request::kWork) << c.read << ": " << line.error();
    EXPECT_EQ(Summary(line), c.read);
    EXPECT_EQ(line.arguments().size(), c.words.size());
  }
}

TEST(CommandLine, EachMistakeInOneWording) {
  struct Case {
    const Syntax* syntax;
    std::vector<const char*> words;
    const char* error;
  };
  // The syntax decides some rows: "-5" is an operand for kCommand but an unknown option for
  // kProgram, and "fallback" as a word after --notify is an operand for the one and an unknown
  // argument for the other.
  const Case cases[] = {
      {&kCommand, {"--bogus"}, "unknown option '--bogus'"},
      {&kCommand, {"--bogus=1"}, "unknown option '--bogus=1'"},
      {&kCommand, {"-x"}, "unknown option '-x'"},
      {&kCommand, {"--countx=1"}, "unknown option '--countx=1'"},
      {&kCommand, {"--cou", "1"}, "unknown option '--cou'"},  // no abbreviations
      {&kCommand, {"--version"}, "unknown option '--version'"},  // a command has none
      {&kProgram, {"-5"}, "unknown option '-5'"},
      {&kProgram, {"a"}, "unknown argument 'a'"},
      {&kProgram, {"--"}, "unknown argument '--'"},
      {&kProgram, {"-"}, "unknown argument '-'"},
      {&kProgram, {"--notify", "fallback"}, "unknown argument 'fallback'"},
      {&kCommand, {"--dry-run", "--dry-run"}, "--dry-run given twice"},
      {&kCommand, {"--notify", "--notify=fallback"}, "--notify given twice"},
      {&kCommand, {"--dry-run=yes"}, "--dry-run takes no value"},
      {&kCommand, {"--count"}, "--count needs a number"},
      {&kCommand, {"--name"}, "--name needs TEXT"},
      {&kCommand, {"--side"}, "--side needs left, right or up"},
      {&kCommand, {"--count=x"}, "--count takes a number, not 'x'"},
      {&kCommand, {"--count", ""}, "--count takes a number, not ''"},
      {&kCommand, {"--side=down"}, "--side takes left, right or up, not 'down'"},
      {&kCommand, {"--side", "lef"}, "--side takes left, right or up, not 'lef'"},
      {&kCommand, {"--notify=always"}, "--notify takes no value or fallback, not 'always'"},
      {&kCommand, {"--notify", "--count=1"}, "--count and --notify do not go together"},
      {&kCommand, {"--bogus", "--help"}, "--help takes no other argument"},
      {&kProgram, {"--dry-run", "--version"}, "--version takes no other argument"},
      {&kProgram, {"--help", "--help"}, "--help takes no other argument"},
      // The first mistake in the order given; conflicts after every word is read.
      {&kCommand, {"--count=x", "--bogus"}, "--count takes a number, not 'x'"},
      {&kCommand, {"--count=1", "--notify", "--bogus"}, "unknown option '--bogus'"},
  };
  for (const Case& c : cases) {
    const CommandLine line = ReadWords(*c.syntax, c.words);
    EXPECT_EQ(line.request(), Request::kBadUsage) << c.error;
    EXPECT_EQ(line.error(), c.error);
  }
}

TEST(CommandLine, AnOptionThatRepeatsKeepsEachValue) {
  const Option options[] = {
      {.name = "--book", .takes = Takes::kValue, .value = "URL", .help = "a book\n", .repeats = true},
      {.name = "--user", .takes = Takes::kValue, .value = "NAME", .help = "who\n"}};
  const Syntax syntax = {.name = "tool", .options = options};
  const CommandLine line = ReadWords(syntax, {"--book=a", "--user", "u", "--book", "b"});
  ASSERT_EQ(line.request(), Request::kWork) << line.error();
  EXPECT_EQ(line.Values("--book"), (std::vector<std::string_view>{"a", "b"}));
  // Only --book sets repeats, so a second --user is refused. The temporary vector lives until the
  // end of the statement, long enough for error().
  EXPECT_EQ(ReadWords(syntax, {"--user=u", "--user=v"}).error(), "--user given twice");
}

TEST(CommandLine, HelpAndVersionStandAlone) {
  EXPECT_EQ(ReadWords(kProgram, {"--help"}).request(), Request::kHelp);
  EXPECT_EQ(ReadWords(kProgram, {"--version"}).request(), Request::kVersion);
  EXPECT_EQ(ReadWords(kCommand, {"--help"}).request(), Request::kHelp);
  // HelpOrVersion compares whole words, so "--help=x" is not a request; it then goes to Match,
  // which finds no such name in the table.
  EXPECT_EQ(ReadWords(kProgram, {"--help=x"}).error(), "unknown option '--help=x'");
}

TEST(CommandLine, HelpIsWrittenFromTheTable) {
  // The five options take 83 columns and "Usage: tool do " takes 15, past 80 together, so they
  // fold to "[OPTION]...". The longest, --side=left|right|up with 20 characters, makes each help
  // text start after 24.
  EXPECT_EQ(HelpText(kCommand),
            "Usage: tool do [OPTION]... FILE...\n"
            "Does it.\n"
            "\n"
            "  --count=N             how many\n"
            "  --dry-run             change nothing;\n"
            "                        only say what\n"
            "  --side=left|right|up  where\n"
            "  --notify[=fallback]   tell\n"
            "  --name=TEXT           any text\n"
            "  --help                show this help and exit\n"
            "\n"
            "See tool(1).\n");
  // --dry-run and --notify take 34 columns after a prefix of 12, so they stay spelled out.
  const Option two[] = {kOptions[1], kOptions[3]};
  const Syntax short_one = {.name = "tool", .options = two, .operands = "N..."};
  EXPECT_EQ(UsageText(short_one), "Usage: tool [--dry-run] [--notify[=fallback]] N...\n");
  // An empty table falls back to the two built-in requests. With version false that text is
  // skipped too, and the blank after the name is trimmed.
  EXPECT_EQ(UsageText({.name = "tool"}), "Usage: tool [--help | --version]\n");
  EXPECT_EQ(UsageText({.name = "tool list", .version = false}), "Usage: tool list\n");
  EXPECT_EQ(UsageText({.name = "tool", .usage = "[--help | COMMAND]"}),
            "Usage: tool [--help | COMMAND]\n");
  // The extra help comes after the purpose's blank line and gets one of its own. Here --version,
  // nine characters, sets the column.
  EXPECT_EQ(HelpText({.name = "tool", .purpose = "Is it.\n"}, "  more\n"),
            "Usage: tool [--help | --version]\nIs it.\n\n  more\n\n"
            "  --help     show this help and exit\n"
            "  --version  show the version and exit\n\nSee tool(1).\n");
}

}  // namespace
}  // namespace cmdline
