#include "editor/vcard_dates.h"

#include <cctype>
#include <string>
#include <vector>

#include "editor/content_lines.h"
#include "shared/calendar.h"

namespace editor {
namespace {

constexpr int kNoYear = 0;
constexpr int kApplePlaceholderYear = 1604;

// A text value: \n a blank, \, \; \\ the character itself.
std::string Unescaped(std::string_view value) {
  std::string text;
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] != '\\' || i + 1 == value.size()) {
      text += value[i];
      continue;
    }
    const char next = value[++i];
    text += next == 'n' || next == 'N' ? ' ' : next;
  }
  return text;
}

bool Digits(std::string_view text, size_t count, int* value) {
  if (text.size() < count) return false;
  *value = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!std::isdigit(uint8_t(text[i]))) return false;
    *value = *value * 10 + (text[i] - '0');
  }
  return true;
}

struct CardDate {
  int year = kNoYear, month = 0, day = 0;
};

// 1985-04-12, 19850412, --0412, --04-12, with or without a time after T.
bool ParseDate(std::string_view value, CardDate* date) {
  value = value.substr(0, value.find('T'));
  std::string digits;
  const bool yearless = value.starts_with("--");
  for (char c : yearless ? value.substr(2) : value)
    if (c != '-') digits += c;
  const size_t at = yearless ? 0 : 4;
  if (digits.size() != at + 4) return false;
  if (!yearless && !Digits(digits, 4, &date->year)) return false;
  if (!Digits(digits.substr(at), 2, &date->month) || !Digits(digits.substr(at + 2), 2, &date->day))
    return false;
  if (date->year == kApplePlaceholderYear) date->year = kNoYear;
  return IsPossibleDate(date->month, date->day);
}

struct Card {
  std::string formatted_name;
  std::string name;                                        // from N: given and family name
  std::vector<std::pair<std::string, std::string>> dates;  // (property, value)
  std::vector<std::string> date_params;
};

void AddDates(const Card& card, FoundDates* found) {
  const std::string& who = card.formatted_name.empty() ? card.name : card.formatted_name;
  if (card.dates.empty()) found->Pass(Skip::kNoDate);
  for (size_t i = 0; i < card.dates.size(); ++i) {
    CardDate date;
    const auto& [property, value] = card.dates[i];
    if (card.date_params[i].find("VALUE=TEXT") != std::string::npos || !ParseDate(value, &date)) {
      found->Pass(Skip::kNoDate);
      continue;
    }
    std::string text = who.empty() ? "someone" : who;
    text += property == "BDAY" ? "'s birthday" : "'s anniversary";
    if (date.year != kNoYear) text += " (" + std::to_string(date.year) + ")";
    found->AddText(text, date.month, date.day);
  }
}

std::string NameOfN(std::string_view value) {
  std::vector<std::string> parts(1);
  for (size_t i = 0; i < value.size(); ++i) {
    if (value[i] == '\\' && i + 1 < value.size())
      parts.back() += value[++i];
    else if (value[i] == ';')
      parts.emplace_back();
    else
      parts.back() += value[i];
  }
  std::string name;
  for (size_t index : {size_t(1), size_t(0)}) {
    if (index >= parts.size() || parts[index].empty()) continue;
    if (!name.empty()) name += ' ';
    name += parts[index];
  }
  return name;
}

}  // namespace

bool IsVCard(std::string_view text) {
  const std::vector<std::string> lines = UnfoldedLines(text.substr(0, 64));
  return !lines.empty() && Upper(lines[0]).starts_with("BEGIN:VCARD");
}

FoundDates ReadVCardDates(std::string_view text) {
  FoundDates found;
  Card card;
  bool in_card = false;
  for (const std::string& line : UnfoldedLines(text)) {
    const Property property = ParseContentLine(line);
    if (property.name == "BEGIN" && Upper(property.value) == "VCARD") {
      card = Card();
      in_card = true;
    } else if (property.name == "END" && Upper(property.value) == "VCARD" && in_card) {
      AddDates(card, &found);
      in_card = false;
    } else if (!in_card) {
      continue;
    } else if (property.name == "FN") {
      card.formatted_name = Unescaped(property.value);
    } else if (property.name == "N") {
      card.name = NameOfN(property.value);
    } else if (property.name == "BDAY" || property.name == "ANNIVERSARY") {
      card.dates.emplace_back(property.name, property.value);
      card.date_params.push_back(property.params);
    }
  }
  return found;
}

}  // namespace editor
