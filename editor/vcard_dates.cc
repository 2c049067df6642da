/*
 * Cuts a vCard stream into lines, gathers each card's names, dates and labels, and turns the dates
 * into reminders when the card ends. VCardReader sends every line through TakeLine, which joins
 * quoted-printable lines, follows BEGIN and END, and hands the rest to Card::Take. Nothing is
 * judged until END:VCARD calls Card::AddDates, because a name or label may follow the date it
 * belongs to. Finish must come after the last Feed, or a line still held back is lost.
 */
#include "editor/vcard_dates.h"

#include <cctype>
#include <tuple>

#include "editor/vcard_values.h"
#include "shared/calendar.h"

namespace editor {
namespace {

// Zero stands for no year, so a date written with the year 0000 also counts as giving none.
constexpr int kNoYear = 0;
constexpr int kApplePlaceholderYear = 1604;
constexpr std::string_view kAppleAnniversary = "_$!<Anniversary>!$_";

// Reads exactly count digits from the front and ignores what follows. On false *value may be half
// filled.
bool Digits(std::string_view text, size_t count, int* value) {
  if (text.size() < count) return false;
  *value = 0;
  for (size_t i = 0; i < count; ++i) {
    // isdigit is undefined for a negative char, which a byte of a UTF-8 letter can be; hence the
    // cast.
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
  value = Trimmed(value);
  // Cuts off the time: 2010-06-05T12:00:00Z becomes 2010-06-05, and its digits 20100605.
  value = value.substr(0, value.find_first_of("Tt"));
  std::string digits;
  const bool yearless = value.starts_with("--");
  for (char c : yearless ? value.substr(2) : value)
    if (c != '-') digits += c;
  // Where the month begins among the digits: 4 in 19850412, 0 in 0412 from --0412. The exact
  // length then refuses a date without its day, such as 1985-04.
  const size_t at = yearless ? 0 : 4;
  if (digits.size() != at + 4) return false;
  if (!yearless && !Digits(digits, 4, &date->year)) return false;
  if (!Digits(digits.substr(at), 2, &date->month) || !Digits(digits.substr(at + 2), 2, &date->day))
    return false;
  if (date->year == kApplePlaceholderYear) date->year = kNoYear;
  return IsPossibleDate(date->month, date->day);
}

// Names are compared in capitals, the form they have after parsing, so
// X-KADDRESSBOOK-X-Anniversary matches too.
bool IsAnniversary(std::string_view property) {
  return property == "ANNIVERSARY" || property == "X-ANNIVERSARY" ||
         property == "X-EVOLUTION-ANNIVERSARY" || property == "X-KADDRESSBOOK-X-ANNIVERSARY";
}

// Splits N at each semicolon that has no backslash before it, then puts the given name (part 1)
// before the family name (part 0). "Smith;Anna;;;" gives "Anna Smith"; an empty or absent part
// leaves no stray blank.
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

bool IsVCard(std::string_view head) { return FirstComponent(head) == "VCARD"; }

void Card::Take(const Property& property) {
  if (property.name == "FN") {
    formatted_name_ = std::string(Trimmed(CardText(property)));
  } else if (property.name == "N") {
    // CardValue and not CardText: unescaping first would turn \; into a plain semicolon, and
    // NameOfN would split the name there.
    name_ = NameOfN(CardValue(property));
  } else if (property.name == "BDAY" || IsAnniversary(property.name) ||
             property.name == "X-ABDATE") {
    dates_.push_back({property.name, property.group, property.params, std::string(property.value)});
  } else if (property.name == "X-ABLABEL" && !property.group.empty()) {
    // A label is tied to its date only by the group, so one without a group can belong to none.
    labels_.emplace_back(property.group, std::string(Trimmed(property.value)));
  }
}

void Card::AddDates(FoundDates* found) const {
  const std::string& who = formatted_name_.empty() ? name_ : formatted_name_;
  const int entries_before = found->Entries();
  std::vector<std::tuple<bool, int, int, int>> taken;  // (birthday, year, month, day)
  for (const Date& date : dates_) {
    bool birthday = date.property == "BDAY";
    if (date.property == "X-ABDATE") {
      bool anniversary = false;
      for (const auto& [group, label] : labels_)
        anniversary = anniversary || (group == date.group && label == kAppleAnniversary);
      if (!anniversary) continue;  // another of Apple's dates: not one of ours
    }
    CardDate day;
    if (date.params.find("VALUE=TEXT") != std::string::npos || !ParseDate(date.value, &day)) {
      found->Pass(Skip::kNoDate);
      continue;
    }
    // The same date written twice (ANNIVERSARY beside X-ANNIVERSARY) is one reminder.
    const auto key = std::make_tuple(birthday, day.year, day.month, day.day);
    // Keys hold parsed numbers, so 2001-01-01 and 20010101 are equal. A birthday and an
    // anniversary on the same day differ in the first field and both stay.
    bool seen = false;
    for (const auto& before : taken) seen = seen || before == key;
    if (seen) continue;
    taken.push_back(key);
    std::string text = who.empty() ? "someone" : who;
    text += birthday ? "'s birthday" : "'s anniversary";
    if (day.year != kNoYear) text += " (" + std::to_string(day.year) + ")";
    found->AddText(text, day.month, day.day);
  }
  // A date passed over above also raises Entries, so a card with one unreadable date is counted
  // once, not twice. This line catches cards with no date at all, or only X-ABDATEs of other
  // kinds.
  if (found->Entries() == entries_before) found->Pass(Skip::kNoDate);
}

void VCardReader::Feed(std::string_view bytes) {
  cutter_.Feed(bytes, &lines_);
  for (std::string& line : lines_) TakeLine(line);
  lines_.clear();
}

void VCardReader::Finish() {
  cutter_.Finish(&lines_);
  for (std::string& line : lines_) TakeLine(line);
  lines_.clear();
  if (!soft_broken_.empty()) {
    // soft_broken_ has to be empty before TakeLine runs, which would otherwise join the line to
    // itself.
    std::string last = std::move(soft_broken_);
    soft_broken_.clear();
    last.pop_back();
    TakeLine(last);
  }
  if (in_card_) ++found_.cut_short;
  in_card_ = false;
}

// Joined lines are parsed again from the start, since only the first piece carries the name and
// the parameters. A joined line that still ends in '=' is held again, so a value may run over many
// lines.
void VCardReader::TakeLine(std::string& line) {
  if (!soft_broken_.empty()) {
    soft_broken_.pop_back();  // the '=' of the soft line break
    soft_broken_ += line;
    line.swap(soft_broken_);
    soft_broken_.clear();
  }
  const Property property = ParseContentLine(line);
  if (IsQuotedPrintable(property) && line.ends_with('=')) {
    soft_broken_ = std::move(line);
    return;
  }
  const std::string value = property.name == "BEGIN" || property.name == "END"
                                ? Upper(Trimmed(property.value))
                                : "";
  if (property.name == "BEGIN" && value == "VCARD") {
    if (in_card_) ++found_.cut_short;  // a card without its END
    // Starts empty, so that no name or date of the card before passes into this one. Dates of a
    // card cut short are never added.
    card_ = Card();
    in_card_ = true;
  } else if (property.name == "END" && value == "VCARD" && in_card_) {
    card_.AddDates(&found_);
    in_card_ = false;
  } else if (in_card_) {
    card_.Take(property);
  }
}

FoundDates ReadVCardDates(std::string_view text) {
  VCardReader reader;
  reader.Feed(text);
  reader.Finish();
  // found() returns a reference, so without the move the result would be copied.
  return std::move(reader.found());
}

}  // namespace editor
