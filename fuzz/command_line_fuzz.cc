// The command-line reader on any words, by three tables (daymind's, and two that take every
// kind of option: a command's with operands and a program's without): what it reads against
// the model of the rules, the same reading from the words written back in one form, and
// daymind's options for every command line its table takes.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "display/daymind_options.h"
#include "fuzz/command_line_model.h"
#include "shared/command_line.h"

namespace {

// Each input becomes a choice of table and a list of words, which the reader and the model both
// read, and Same compares the two results. When they agree on a command line to work on,
// WrittenBack spells the model's reading in one form, and reading that must give the same result
// again. Words read by daymind's own table then go through its full parser too, to compare its
// options with what was given. A mismatch ends in Fail, which prints the words and aborts.
bool IsDigits(std::string_view value) {
  // The empty check is needed because an empty value has no non-digit to find: without it
  // "--count=" would pass as a number.
  return !value.empty() && value.find_first_not_of("0123456789") == std::string_view::npos;
}

// A value in small letters lists the exact words allowed, so --side takes "up" but not "UP"; one
// in capitals is free text, checked by .valid where there is one.
const cmdline::Option kOptions[] = {
    {.name = "--count", .takes = cmdline::Takes::kValue, .value = "N", .accepted = "a number",
     .valid = IsDigits},
    {.name = "--dry-run"},
    {.name = "--side", .takes = cmdline::Takes::kValue, .value = "left|right|up"},
    {.name = "--notify", .takes = cmdline::Takes::kOptionalValue, .value = "fallback"},
    {.name = "--name", .takes = cmdline::Takes::kValue, .value = "TEXT"},
};
const cmdline::Conflict kConflicts[] = {{"--count", "--notify"}, {"--side", "--name"}};
// With operands and negative numbers "-5" is an operand here, and with no version "--version" is
// an unknown option.
const cmdline::Syntax kCommand = {.name = "tool do", .options = kOptions, .operands = "FILE...",
                                  .conflicts = kConflicts, .version = false,
                                  .negative_numbers = true};
const cmdline::Syntax kProgram = {.name = "tool", .options = kOptions, .conflicts = kConflicts};

void Fail(const char* what, const std::vector<std::string>& words) {
  std::fprintf(stderr, "command line: %s; words:", what);
  for (const std::string& word : words) {
    std::fprintf(stderr, " [");
    // The cast keeps a byte from 0x80 up at two hex digits; a negative char would print as eight.
    for (char c : word) std::fprintf(stderr, c >= ' ' && c < 127 ? "%c" : "\\x%02X", uint8_t(c));
    std::fprintf(stderr, "]");
  }
  std::fprintf(stderr, "\n");
  abort();
}

cmdline::CommandLine ReadWords(const cmdline::Syntax& syntax, const std::vector<std::string>& words,
                               std::vector<const char*>* argv) {
  argv->clear();
  // The pointers lead into the strings of words, which must outlive argv and stay unchanged while
  // it is used.
  for (const std::string& word : words) argv->push_back(word.c_str());
  return cmdline::Read(syntax, std::span<const char* const>(argv->data(), argv->size()));
}

bool Same(const cmdline::Syntax& syntax, const cmdline::CommandLine& line,
          const fuzz_model::Reading& model) {
  if (line.request() != model.request || line.error() != model.error) return false;
  if (line.request() != cmdline::Request::kWork) return true;
  // Goes through the whole table, not just what the model holds, so an option the reader reports
  // without its being given is caught too.
  for (const cmdline::Option& option : syntax.options) {
    const auto given = model.given.find(option.name);
    if (line.Given(option.name) != (given != model.given.end())) return false;
    const std::optional<std::string_view> value = line.Value(option.name);
    // Optionals are compared so that a bare --notify, given without a value, differs from
    // --notify=fallback.
    if (given != model.given.end() && given->second != (value ? std::optional<std::string>(*value)
                                                              : std::nullopt))
      return false;
  }
  return std::vector<std::string>(line.operands().begin(), line.operands().end()) ==
         model.operands;
}

// The reading in one form: each option as --name or --name=value, then -- and the operands.
std::vector<std::string> WrittenBack(const cmdline::Syntax& syntax,
                                     const fuzz_model::Reading& model) {
  std::vector<std::string> words;
  for (const cmdline::Option& option : syntax.options) {
    const auto given = model.given.find(option.name);
    if (given == model.given.end()) continue;
    // An empty value still gets its "=": "--name=" reads back as empty, while a bare "--name"
    // would take the next word.
    words.push_back(option.name + (given->second ? "=" + *given->second : std::string()));
  }
  // Without "--" an operand such as "-x", itself typed after "--", would read back as an option.
  if (!model.operands.empty()) words.push_back("--");
  words.insert(words.end(), model.operands.begin(), model.operands.end());
  return words;
}

// daymind's options hold what its table took.
void CheckDaymind(const std::vector<std::string>& words) {
  std::vector<const char*> argv = {"daymind"};
  for (const std::string& word : words) argv.push_back(word.c_str());
  const ParsedCommandLine parsed = ParseDaymindCommandLine(int(argv.size()), argv.data());
  if (parsed.line.request() != cmdline::Request::kWork) return;
  const DaymindOptions& options = parsed.options;
  const cmdline::CommandLine& line = parsed.line;
  // Holds both ways: given means a number from 1 to the most allowed, and not given must leave one
  // outside that range.
  if (line.Given("--ahead") != (options.ahead_days >= 1 && options.ahead_days <= kMostDaysAhead))
    Fail("daymind's --ahead not taken as given", words);
  if (line.Given("--calendar") != (options.calendar_months >= 1))
    Fail("daymind's --calendar not taken as given", words);
  if (line.Given("--leap-day") != (options.leap_day != LeapDay::kNowhere))
    Fail("daymind's --leap-day not taken as given", words);
  if (line.Given("--notify") != (options.notify != NotifyWhen::kNever))
    Fail("daymind's --notify not taken as given", words);
  if (line.Given("--warn") != (options.warn_days >= 1 && options.warn_days <= kMostWarnDays))
    Fail("daymind's --warn not taken as given", words);
  if (line.Given("--watch") != options.watch || (options.watch && !options.catch_up))
    Fail("daymind's --watch not taken as given, or without the catch-up it implies", words);
  if (options.watch && (options.ahead_days > 0 || options.calendar_months > 0))
    Fail("daymind's --watch taken with --ahead or --calendar", words);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const cmdline::Syntax* const syntaxes[] = {&kCommand, &kProgram, &DaymindSyntax()};
  const cmdline::Syntax& syntax = *syntaxes[data[0] % 3];
  // The words, split at NUL bytes, as a shell would hand them over.
  std::vector<std::string> words;
  if (size > 1) words.emplace_back();
  // Bytes "a", 0, "b" make two words, and a lone 0 makes two empty ones. The seventeenth word ends
  // the loop as soon as it is opened, so it stays empty.
  for (size_t i = 1; i < size && words.size() <= 16; ++i) {
    if (data[i] == 0) words.emplace_back();
    else words.back() += char(data[i]);
  }
  std::vector<const char*> argv;
  const cmdline::CommandLine line = ReadWords(syntax, words, &argv);
  const fuzz_model::Reading model = fuzz_model::Read(syntax, words);
  if (!Same(syntax, line, model)) Fail("the reader and the model differ", words);
  if (line.request() == cmdline::Request::kWork) {
    const std::vector<std::string> again = WrittenBack(syntax, model);
    // This refills argv, so the first reading is no longer used from here on.
    if (!Same(syntax, ReadWords(syntax, again, &argv), model))
      Fail("the reading written back reads otherwise", words);
  }
  // The table is recognised by address, which relies on DaymindSyntax() returning the same object
  // at each call.
  if (&syntax == &DaymindSyntax()) CheckDaymind(words);
  return 0;
}
