/*
 * Turns a table of options and a list of words into a CommandLine, then answers help, version and
 * mistakes from the same table. Read looks for --help and --version first, then walks the words
 * once, handing each option to Take, and checks conflicts last; the first mistake ends the
 * reading. Results sit in taken_, indexed like the table's options, and are views into the
 * caller's words. Answer acts on the result: it returns for kWork, and the other requests end the
 * program through rt::Stop.
 */
#include "shared/command_line.h"

#include <cerrno>
#include <cstdio>
#include <algorithm>
#include <cstring>

#include "shared/runtime.h"
#include "shared/version.h"

namespace cmdline {
namespace {

constexpr size_t kLineWidth = 80;
const Option kHelpOption = {.name = "--help", .help = "show this help and exit\n"};
const Option kVersionOption = {.name = "--version", .help = "show the version and exit\n"};

// A value named in capitals is the program's to judge; one in small letters lists the
// words it may be.
bool NamesWords(const char* value) {
  // One capital anywhere makes the value a placeholder such as "FILE". The pointer must not be
  // null, so an option that takes a value needs this field set in its table.
  for (const char* c = value; *c; ++c)
    if (*c >= 'A' && *c <= 'Z') return false;
  return true;
}

bool IsOneOf(std::string_view word, std::string_view words) {
  for (size_t start = 0;;) {
    const size_t bar = words.find('|', start);
    // On the last word bar is npos, and substr cuts the oversized count at the end of words. Whole
    // words are compared, so "lef" does not match "left".
    if (words.substr(start, bar - start) == word) return true;
    if (bar == std::string_view::npos) return false;
    start = bar + 1;
  }
}

// What the option's value may be, in words: "feb28 or mar1", "no value or fallback".
std::string Accepted(const Option& option) {
  std::string text = option.takes == Takes::kOptionalValue ? "no value or " : "";
  if (!NamesWords(option.value)) return text + (option.accepted ? option.accepted : option.value);
  std::string_view words = option.value;
  size_t bar = words.find('|');
  for (; bar != std::string_view::npos; bar = words.find('|')) {
    text.append(words.substr(0, bar));
    words.remove_prefix(bar + 1);
    // The separator depends on what is still left: "left|right|up" becomes "left, right or up".
    text += words.find('|') == std::string_view::npos ? " or " : ", ";
  }
  return text.append(words);
}

bool TakesValue(const Option& option, std::string_view value) {
  if (NamesWords(option.value)) return IsOneOf(value, option.value);
  return option.valid == nullptr || option.valid(value);
}

// The option as the help shows it: "--ahead=N", "--notify[=fallback]".
std::string Shown(const Option& option) {
  std::string shown = option.name;
  if (option.takes == Takes::kValue) shown.append("=").append(option.value);
  if (option.takes == Takes::kOptionalValue) shown.append("[=").append(option.value).append("]");
  return shown;
}

// A word the reader takes for an option rather than an operand.
bool LooksLikeOption(std::string_view word, const Syntax& syntax) {
  if (word.size() < 2 || word[0] != '-') return false;
  // Without operands "--" has nothing to end, so Read reports it as an unknown argument.
  if (word == "--") return syntax.operands != nullptr;
  return !(syntax.negative_numbers && word[1] >= '0' && word[1] <= '9');
}

// The option a word names, and the value after '=' if it has one; -1 when none.
int Match(const Syntax& syntax, std::string_view word, std::optional<std::string_view>* value) {
  if (!word.starts_with("--")) return -1;
  // Only the first '=' splits, so "--name==a=b" has the value "=a=b"; without one, substr(0, npos)
  // keeps the whole word as the name.
  const size_t equals = word.find('=');
  if (equals != std::string_view::npos) *value = word.substr(equals + 1);
  const std::string_view name = word.substr(0, equals);
  for (size_t i = 0; i < syntax.options.size(); ++i)
    if (name == syntax.options[i].name) return int(i);
  return -1;
}

// --help or --version among the options: the request when it stands alone, else the error.
std::optional<Request> HelpOrVersion(const Syntax& syntax, std::span<const char* const> words,
                                     std::string* error) {
  // The scan runs before any option is judged, so "--bogus --help" complains about --help and not
  // about --bogus.
  for (std::string_view word : words) {
    if (word == "--" && syntax.operands) break;
    const bool help = word == "--help", version = word == "--version" && syntax.version;
    if (!help && !version) continue;
    if (words.size() == 1) return help ? Request::kHelp : Request::kVersion;
    *error = std::string(word) + " takes no other argument";
    return Request::kBadUsage;
  }
  return std::nullopt;
}

}  // namespace

const CommandLine::Taken* CommandLine::Find(std::string_view name) const {
  // Place i in the table is also place i in taken_. A name the table lacks gives nullptr, so Given
  // answers false and a Conflict naming it never applies.
  for (size_t i = 0; i < syntax_->options.size(); ++i)
    if (name == syntax_->options[i].name) return &taken_[i];
  return nullptr;
}

bool CommandLine::Given(std::string_view name) const {
  const Taken* taken = Find(name);
  return taken && taken->given;
}

std::optional<std::string_view> CommandLine::Value(std::string_view name) const {
  const Taken* taken = Find(name);
  // has_value keeps "--name=", an empty value, apart from an option given without one.
  if (taken == nullptr || !taken->has_value) return std::nullopt;
  return taken->value;
}

std::vector<std::string_view> CommandLine::Values(std::string_view name) const {
  std::vector<std::string_view> values;
  for (const auto& [place, value] : repeated_)
    if (name == syntax_->options[place].name) values.push_back(value);
  return values;
}

void CommandLine::SetError(std::string error) {
  request_ = Request::kBadUsage;
  error_ = std::move(error);
}

std::string CommandLine::Take(size_t place, std::optional<std::string_view> value,
                              std::span<const char* const> arguments, size_t* at) {
  const Option& option = syntax_->options[place];
  Taken& taken = taken_[place];
  const std::string name = option.name;
  // Tested before the value, so a second "--count=x" is reported as given twice.
  if (taken.given && !option.repeats) return name + " given twice";
  if (option.takes == Takes::kNothing && value) return name + " takes no value";
  if (option.takes == Takes::kValue && !value) {
    if (*at + 1 == arguments.size()) return name + " needs " + Accepted(option);
    // Moves Read's own loop index, so the value is not read again as an operand or option. The
    // next word is taken whatever it looks like: "--name --dry-run" gives --name the value
    // "--dry-run".
    value = arguments[++*at];
  }
  if (value && !TakesValue(option, *value))
    return name + " takes " + Accepted(option) + ", not '" + std::string(*value) + "'";
  // Reached only once the value has passed, so a refused one is not stored. For an option that
  // repeats, this holds the latest value and repeated_ holds each one.
  taken = {true, value.has_value(), value.value_or("")};
  if (option.repeats && value) repeated_.push_back({place, *value});
  return "";
}

CommandLine Read(const Syntax& syntax, std::span<const char* const> arguments) {
  CommandLine line;
  line.syntax_ = &syntax;
  line.arguments_ = arguments;
  // taken_ is a fixed array indexed by place in the table; a larger table would run past its end.
  if (syntax.options.size() > kMostOptions) {
    line.SetError("has more options than the command-line reader holds");
    return line;
  }
  std::string error;
  if (auto request = HelpOrVersion(syntax, arguments, &error)) {
    line.request_ = *request;
    line.error_ = std::move(error);
    return line;
  }
  bool options_ended = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string_view word = arguments[i];
    if (options_ended || !LooksLikeOption(word, syntax)) {
      if (syntax.operands == nullptr) {
        line.SetError("unknown argument '" + std::string(word) + "'");
        return line;
      }
      line.operands_.push_back(word);
      continue;
    }
    if (word == "--") {
      options_ended = true;
      continue;
    }
    std::optional<std::string_view> value;
    const int found = Match(syntax, word, &value);
    if (found < 0) {
      line.SetError("unknown option '" + std::string(word) + "'");
      return line;
    }
    if (std::string wrong = line.Take(size_t(found), value, arguments, &i); !wrong.empty()) {
      line.SetError(std::move(wrong));
      return line;
    }
  }
  // Checked after the loop, so the order of the two options does not matter and a mistake in a
  // single word is reported first.
  for (const Conflict& conflict : syntax.conflicts) {
    if (line.Given(conflict.one) && line.Given(conflict.other)) {
      line.SetError(std::string(conflict.one) + " and " + conflict.other + " do not go together");
      return line;
    }
  }
  return line;
}

CommandLine Read(const Syntax& syntax, int argc, const char* const* argv) {
  return Read(syntax, std::span<const char* const>(argv + 1, argc > 1 ? size_t(argc - 1) : 0));
}

std::string UsageText(const Syntax& syntax) {
  std::string usage = std::string("Usage: ") + syntax.name + " ";
  if (syntax.usage) return usage.append(syntax.usage).append("\n");
  std::string each;
  for (const Option& option : syntax.options) each.append("[").append(Shown(option)).append("] ");
  if (syntax.options.empty() && syntax.version && !syntax.operands) each = "[--help | --version] ";
  // The list is folded as a whole, not wrapped, when the prefix and the options together pass 80
  // columns; operands are not counted.
  if (usage.size() + each.size() > kLineWidth) each = "[OPTION]... ";
  usage += each;
  if (syntax.operands) usage += syntax.operands;
  while (usage.back() == ' ') usage.pop_back();
  return usage + "\n";
}

std::string OptionsHelp(const Syntax& syntax) {
  std::vector<const Option*> options;
  for (const Option& option : syntax.options) options.push_back(&option);
  options.push_back(&kHelpOption);
  if (syntax.version) options.push_back(&kVersionOption);
  size_t width = 0;
  for (const Option* option : options) width = std::max(width, Shown(*option).size());
  std::string text;
  for (const Option* option : options) {
    std::string first = Shown(*option);
    for (const char* line = option->help; *line;) {
      const char* end = std::strchr(line, '\n');
      if (end == nullptr) end = line + std::strlen(line);
      // first holds the option on its first help line and is empty after that, so resize pads
      // later lines with blanks up to the same column. An option whose help is empty gets no line
      // at all, as the loop never starts.
      first.resize(width, ' ');
      text.append("  ").append(first).append("  ").append(line, end).append("\n");
      first.clear();
      // Steps over the '\n', but stays on the terminating null when the last line lacks one, which
      // ends the loop.
      line = *end ? end + 1 : end;
    }
  }
  return text;
}

std::string HelpText(const Syntax& syntax, std::string_view more_help) {
  std::string text = UsageText(syntax) + syntax.purpose + "\n";
  if (!more_help.empty()) text.append(more_help).append("\n");
  const std::string_view name = syntax.name;
  text += OptionsHelp(syntax) + "\nSee ";
  // A command points to its program's page: "tool do" gives "tool(1)".
  return text.append(name.substr(0, name.find(' '))).append("(1).\n");
}

void UsageError(const Syntax& syntax, std::string_view reason) {
  const std::string text = std::string(syntax.name) + ": " + std::string(reason) + "\n" +
                           UsageText(syntax);
  std::fputs(text.c_str(), stderr);
  rt::Stop(rt::kExitUsageError);
}

// Standard output that cannot be written is no success.
void EndAfterOutput(const char* name) {
  // fflush can succeed while ferror still remembers an earlier failed write; with errno cleared,
  // that case prints "write error" and not some stale reason.
  errno = 0;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    const int error = errno;
    std::fprintf(stderr, "%s: cannot write to standard output: %s\n", name,
                 error ? std::strerror(error) : "write error");
    rt::Stop(rt::kExitOutputFailed);
  }
  rt::Stop(rt::kExitNormal);
}

void AnswerVersion(const char* name) {
  std::fprintf(stdout, "%s %s\n", name, kVersion);
  EndAfterOutput(name);
}

void Answer(const CommandLine& line, std::string_view more_help) {
  const Syntax& syntax = line.syntax();
  switch (line.request()) {
    case Request::kWork:
      return;
    case Request::kHelp:
      std::fputs(HelpText(syntax, more_help).c_str(), stdout);
      // EndAfterOutput, AnswerVersion and UsageError are [[noreturn]], so these cases need no
      // break.
      EndAfterOutput(syntax.name);
    case Request::kVersion:
      AnswerVersion(syntax.name);
    case Request::kBadUsage:
      UsageError(syntax, line.error());
  }
}

}  // namespace cmdline
