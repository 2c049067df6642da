/*
 * Turns the command line into a DaymindOptions, driven by the kOptions table: each row names an
 * option, says how it takes a value and points to the function that stores it.
 * ParseDaymindCommandLine only reads the arguments and returns a request, an error text or the
 * options; ReadDaymindOptions acts on that, so nothing is printed during parsing. Help is printed
 * from the same table, so a new row shows up in it by itself.
 */
#include "display/daymind_options.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

#include "shared/command_line.h"

namespace {

constexpr const char* kName = "daymind";
constexpr const char* kUsage = "Usage: daymind [OPTION]...\n";
constexpr const char* kPurpose =
    "Shows every reminder in data.dat that is due today, full-screen, each until Enter,\n"
    "then writes the weekday and the date. Run it in the directory that holds data.dat\n"
    "and the driver files (EGAVGA.BGI, HERC.BGI).\n";

enum class Takes {
  kNothing,        // --catch-up
  kValue,          // --ahead=7 or --ahead 7
  kOptionalValue,  // --name or --name=VALUE
};

// The rows of kOptions fill these fields by position. accepted goes into error texts, so it may be
// nullptr only for an option that needs no value and whose take never returns false.
struct Option {
  const char* name;
  Takes takes;
  const char* synopsis;  // as the help shows it: "--ahead N"
  const char* accepted;  // the values it takes, for a usage error; nullptr when none
  const char* help;      // lines ended by '\n'
  // Takes the value (nullopt when none was given); false when it is not one it takes.
  bool (*take)(std::optional<std::string_view> value, DaymindOptions* options);
};

// value is dereferenced without a check, because the parser fills it in for a kValue option before
// calling take. "--ahead=" gives an empty value, and signs and blanks are no digits, so all these
// are refused; "007" gives 7.
bool TakeAhead(std::optional<std::string_view> value, DaymindOptions* options) {
  if (value->empty()) return false;
  int days = 0;
  for (char c : *value) {
    if (c < '0' || c > '9') return false;
    days = days * 10 + (c - '0');
    if (days > kMostDaysAhead) return false;  // before it can overflow
  }
  if (days < 1 || days > kMostDaysAhead) return false;
  options->ahead_days = days;
  return true;
}

bool TakeCatchUp(std::optional<std::string_view>, DaymindOptions* options) {
  options->catch_up = true;
  return true;
}

bool TakeLeapDay(std::optional<std::string_view> value, DaymindOptions* options) {
  return value && ParseLeapDay(*value, &options->leap_day);
}

// A bare --notify has no value, but "--notify=" has an empty one and is refused. In "--notify
// fallback" the second word is not taken as the value and ends up as an unknown argument.
bool TakeNotify(std::optional<std::string_view> value, DaymindOptions* options) {
  if (!value) options->notify = NotifyWhen::kAlways;
  else if (value == "fallback") options->notify = NotifyWhen::kNoScreen;
  else return false;
  return true;
}

// Every option daymind takes; one line adds one.
const Option kOptions[] = {
    {"--ahead", Takes::kValue, "--ahead N", "a number of days from 1 to 366",
     "list the reminders due on the N days from today (1 to\n"
     "366; today is day 1) on standard output; no screen\n",
     TakeAhead},
    {"--catch-up", Takes::kNothing, "--catch-up", nullptr,
     "first show the reminders missed since the last start\n"
     "with --catch-up here, oldest first; none shown twice\n",
     TakeCatchUp},
    {"--leap-day", Takes::kValue, "--leap-day=feb28|mar1", "feb28 or mar1",
     "in a year without 29 February, 29 February's\n"
     "reminders are due on 28 February or 1 March\n",
     TakeLeapDay},
    {"--notify", Takes::kOptionalValue, "--notify[=fallback]", "no value or fallback",
     "show each reminder as a desktop notification\n"
     "instead of the screen; with fallback, only where\n"
     "no terminal and no window can show it\n",
     TakeNotify},
};

// Options that do not go together.
struct Conflict {
  const char* one;
  const char* other;
};
const Conflict kConflicts[] = {
    {"--ahead", "--catch-up"},
    {"--ahead", "--notify"},
};

const Option* Find(std::string_view name) {
  for (const Option& option : kOptions)
    if (name == option.name) return &option;
  return nullptr;
}

// An argument of the form "--name" or "--name=value": the option, and the value if given.
const Option* Match(std::string_view argument, std::optional<std::string_view>* value) {
  // "--ahead=7" splits at the first '=' into "--ahead" and "7"; a later '=' stays in the value.
  // Without one, substr(0, npos) keeps the whole argument.
  const size_t equals = argument.find('=');
  if (equals != std::string_view::npos) *value = argument.substr(equals + 1);
  return Find(argument.substr(0, equals));
}

ParsedCommandLine BadUsage(std::string error) {
  ParsedCommandLine parsed;
  parsed.request = ParsedCommandLine::Request::kBadUsage;
  parsed.error = std::move(error);
  return parsed;
}

}  // namespace

ParsedCommandLine ParseDaymindCommandLine(int argc, const char* const* argv) {
  ParsedCommandLine parsed;
  using Request = ParsedCommandLine::Request;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    // This pass comes first so that in "--ahead --help" the second word is not taken as the value
    // of --ahead; the pair is refused with the message about --help.
    if (argument == "--help" || argument == "--version") {
      if (argc > 2) return BadUsage(std::string(argument) + " takes no other argument");
      parsed.request = argument == "--help" ? Request::kHelp : Request::kVersion;
      return parsed;
    }
  }
  // One place for each option is enough, because a repeated option returns before it is stored.
  std::string seen[std::size(kOptions)];
  size_t seen_count = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    std::optional<std::string_view> value;
    const Option* option = Match(argument, &value);
    if (option == nullptr)
      return BadUsage("unknown argument '" + std::string(argument) + "'");
    const std::string name = option->name;
    for (size_t s = 0; s < seen_count; ++s)
      if (seen[s] == name) return BadUsage(name + " given twice");
    seen[seen_count++] = name;
    if (option->takes == Takes::kNothing && value)
      return BadUsage(name + " takes no value");
    if (option->takes == Takes::kValue && !value) {
      if (i + 1 >= argc) return BadUsage(name + " needs " + option->accepted);
      // The next argument is taken whatever it looks like: in "--ahead --catch-up" the value is
      // "--catch-up", which TakeAhead refuses.
      value = argv[++i];
    }
    if (!option->take(value, &parsed.options)) {
      return BadUsage(name + " takes " + option->accepted + ", not '" + std::string(value.value_or("")) +
                      "'");
    }
  }
  auto given = [&](const char* name) {
    for (size_t s = 0; s < seen_count; ++s)
      if (seen[s] == name) return true;
    return false;
  };
  // Checked after the loop, so the order of the two options does not matter and a bad value is
  // reported before a conflict.
  for (const Conflict& conflict : kConflicts) {
    if (given(conflict.one) && given(conflict.other))
      return BadUsage(std::string(conflict.one) + " and " + conflict.other + " do not go together");
  }
  return parsed;
}

namespace {

void PrintOptionHelp(const std::string& synopsis, const char* help) {
  constexpr int kColumn = 24;
  bool first = true;
  for (const char* line = help; *line;) {
    const char* end = std::strchr(line, '\n');
    const int length = end ? int(end - line) : int(std::strlen(line));
    // Two blanks and a field of 22 start the help text after 24 characters. The longest synopsis,
    // --leap-day=feb28|mar1, has 21; one past 22 would push its text to the right.
    std::printf("  %-*s%.*s\n", kColumn - 2, first ? synopsis.c_str() : "", length, line);
    first = false;
    line += length + (end ? 1 : 0);
  }
}

[[noreturn]] void AnswerHelp() {
  std::fputs(kUsage, stdout);
  std::fputs(kPurpose, stdout);
  std::fputs("\n", stdout);
  for (const Option& option : kOptions) PrintOptionHelp(option.synopsis, option.help);
  PrintOptionHelp("--help", "show this help and exit\n");
  PrintOptionHelp("--version", "show the version and exit\n");
  std::printf("\nSee %s(1).\n", kName);
  cmdline::EndAfterOutput(kName);
}

}  // namespace

DaymindOptions ReadDaymindOptions(int argc, const char* const* argv) {
  ParsedCommandLine parsed = ParseDaymindCommandLine(argc, argv);
  // AnswerHelp is declared not to return, so its case has no break; kWork is the request that goes
  // on to the options below.
  switch (parsed.request) {
    case ParsedCommandLine::Request::kWork:
      break;
    case ParsedCommandLine::Request::kHelp:
      AnswerHelp();
    case ParsedCommandLine::Request::kVersion:
      cmdline::AnswerVersion(kName);
    case ParsedCommandLine::Request::kBadUsage:
      cmdline::UsageError(kName, parsed.error, kUsage);
  }
  return parsed.options;
}
