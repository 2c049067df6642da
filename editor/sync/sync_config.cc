/*
 * Writes the sync configuration as lines of text and reads it back. ConfigText leaves out what is
 * empty or at its default, and ReadConfigText starts from a default SyncConfig, so an absent line
 * means the default. The two must change together, because one line the reader does not know makes
 * it refuse the whole text.
 */
#include "editor/sync/sync_config.h"

namespace editor {
namespace {

constexpr std::string_view kFormat = "daymedit sync configuration 1";

const char* LeapDayWord(LeapDay leap_day) {
  switch (leap_day) {
    case LeapDay::kFeb28:
      return "feb28";
    case LeapDay::kMar1:
      return "mar1";
    // This value has no word, since ConfigText writes no leap-day line for it.
    case LeapDay::kNowhere:
      break;
  }
  return "";
}

}  // namespace

std::string ConfigText(const SyncConfig& config) {
  std::string text = std::string(kFormat) + "\n";
  text += "calendar " + config.calendar + "\n";
  for (const std::string& book : config.address_books) text += "address-book " + book + "\n";
  if (!config.user.empty()) text += "user " + config.user + "\n";
  if (!config.password_command.empty())
    text += "password-command " + config.password_command + "\n";
  if (!config.ca_file.empty()) text += "ca " + config.ca_file + "\n";
  if (config.yearly) text += "yearly\n";
  if (config.leap_day != LeapDay::kNowhere)
    text += std::string("leap-day ") + LeapDayWord(config.leap_day) + "\n";
  return text;
}

std::optional<SyncConfig> ReadConfigText(std::string_view text) {
  SyncConfig config;
  bool first = true;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    if (end == std::string_view::npos) return std::nullopt;  // cut short
    const std::string_view line = text.substr(0, end);
    text.remove_prefix(end + 1);
    if (first) {
      if (line != kFormat) return std::nullopt;
      first = false;
      continue;
    }
    // Only the first space separates name from value, so "password-command show my key" keeps
    // "show my key" whole. A line without a space is all name with an empty value, which every
    // setting but yearly needs filled.
    const size_t space = line.find(' ');
    const std::string_view name = line.substr(0, space);
    const std::string value(space == std::string_view::npos ? "" : line.substr(space + 1));
    if (name == "calendar" && !value.empty())
      config.calendar = value;
    else if (name == "address-book" && !value.empty())
      config.address_books.push_back(value);
    else if (name == "user" && !value.empty())
      config.user = value;
    else if (name == "password-command" && !value.empty())
      config.password_command = value;
    else if (name == "ca" && !value.empty())
      config.ca_file = value;
    else if (line == "yearly")
      config.yearly = true;
    else if (name == "leap-day" && ParseLeapDay(value, &config.leap_day))
      continue;
    else
      return std::nullopt;
  }
  // first is still true when the text was empty, without even its format line.
  if (first || config.calendar.empty()) return std::nullopt;
  return config;
}

}  // namespace editor
