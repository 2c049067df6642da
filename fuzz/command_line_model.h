// The command-line rules as a model for the fuzz target, written from their description
// (shared/command_line.h) with nothing of the reader's: what a command line asks for, or the
// first mistake in it.
#ifndef FUZZ_COMMAND_LINE_MODEL_H_
#define FUZZ_COMMAND_LINE_MODEL_H_

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "shared/command_line.h"

namespace fuzz_model {

struct Reading {
  cmdline::Request request = cmdline::Request::kWork;
  std::string error;
  std::map<std::string, std::optional<std::string>> given;  // each option with its value
  std::vector<std::string> operands;
};

// The words a value in small letters names, split at '|'; none for a name in capitals.
inline std::vector<std::string> ValueWords(const char* value) {
  std::vector<std::string> words(1);
  for (const char* c = value; *c; ++c) {
    if (*c >= 'A' && *c <= 'Z') return {};
    if (*c == '|') words.emplace_back();
    else words.back() += *c;
  }
  return words;
}

// What a usage error says the option takes: "a or b", "a, b or c", "no value or a".
inline std::string Taken(const cmdline::Option& option) {
  std::vector<std::string> words = ValueWords(option.value);
  if (words.empty()) words = {option.accepted ? option.accepted : option.value};
  if (option.takes == cmdline::Takes::kOptionalValue) words.insert(words.begin(), "no value");
  std::string text = words.back();
  for (size_t i = words.size() - 1; i-- > 0;)
    text = words[i] + (i + 2 == words.size() ? " or " : ", ") + text;
  return text;
}

inline bool Acceptable(const cmdline::Option& option, const std::string& value) {
  const std::vector<std::string> words = ValueWords(option.value);
  if (!words.empty()) {
    for (const std::string& word : words)
      if (word == value) return true;
    return false;
  }
  return option.valid == nullptr || option.valid(value);
}

inline Reading Bad(std::string error) {
  Reading reading;
  reading.request = cmdline::Request::kBadUsage;
  reading.error = std::move(error);
  return reading;
}

inline Reading Read(const cmdline::Syntax& syntax, const std::vector<std::string>& words) {
  // --help and --version, up to a "--" that ends the options, stand alone.
  for (const std::string& word : words) {
    if (syntax.operands && word == "--") break;
    if (word != "--help" && !(syntax.version && word == "--version")) continue;
    if (words.size() > 1) return Bad(word + " takes no other argument");
    Reading reading;
    reading.request = word == "--help" ? cmdline::Request::kHelp : cmdline::Request::kVersion;
    return reading;
  }
  Reading reading;
  bool operands_only = false;
  for (size_t at = 0; at < words.size(); ++at) {
    const std::string& word = words[at];
    const bool negative = syntax.negative_numbers && word.size() > 1 && word[1] >= '0' &&
                          word[1] <= '9';
    if (!operands_only && syntax.operands && word == "--") {
      operands_only = true;
      continue;
    }
    if (operands_only || word.size() < 2 || word[0] != '-' || negative || word == "--") {
      if (!syntax.operands) return Bad("unknown argument '" + word + "'");
      reading.operands.push_back(word);
      continue;
    }
    const size_t equals = word.find('=');
    const std::string name = word.substr(0, equals);
    const cmdline::Option* option = nullptr;
    for (const cmdline::Option& each : syntax.options)
      if (word.rfind("--", 0) == 0 && name == each.name) option = &each;
    if (option == nullptr) return Bad("unknown option '" + word + "'");
    std::optional<std::string> value;
    if (equals != std::string::npos) value = word.substr(equals + 1);
    if (reading.given.count(name)) return Bad(name + " given twice");
    if (option->takes == cmdline::Takes::kNothing && value) return Bad(name + " takes no value");
    if (option->takes == cmdline::Takes::kValue && !value) {
      if (at + 1 == words.size()) return Bad(name + " needs " + Taken(*option));
      value = words[++at];
    }
    if (value && !Acceptable(*option, *value))
      return Bad(name + " takes " + Taken(*option) + ", not '" + *value + "'");
    reading.given[name] = value;
  }
  for (const cmdline::Conflict& conflict : syntax.conflicts) {
    if (reading.given.count(conflict.one) && reading.given.count(conflict.other))
      return Bad(std::string(conflict.one) + " and " + conflict.other + " do not go together");
  }
  return reading;
}

}  // namespace fuzz_model

#endif  // FUZZ_COMMAND_LINE_MODEL_H_
