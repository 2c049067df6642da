/*
 * Gathers what an import finds, as reminders or as counters for the entries that gave none, and
 * carries it between two programs as text. AddText cleans and checks a message, then ends in
 * either Add or Pass. AppendEncoded writes the whole as lines; DecodeLine reads one line and adds
 * to what is already there, so an answer can be decoded as it arrives. Skip reasons travel as
 * their numbers, so both programs must agree on the order of Skip.
 */
#include "editor/found_dates.h"

#include <charconv>

#include "editor/message_argument.h"
#include "host/dos/dos.h"

namespace editor {

Today TodaysDate() {
  const dos::Date date = dos::GetDate();
  return {date.year, date.month, date.day};
}

const char* SkipReason(Skip skip) {
  switch (skip) {
    case Skip::kNotYearly:
      return "not yearly";
    case Skip::kNoCp437Form:
      return "no code page 437 form";
    case Skip::kTooLong:
      return "too long";
    case Skip::kNoDate:
      return "no date";
    case Skip::kNoText:
      return "no text";
    case Skip::kNoSuchDate:
      return "no such date";
    case Skip::kControlCharacter:
      return "control character";
  }
  return "";
}

void FoundDates::Add(std::string message, int month, int day, int copy) {
  reminders.push_back({{std::move(message), int16_t(month), int16_t(day)}, copy});
}

void FoundDates::AddText(std::string_view utf8, int month, int day, int copy) {
  std::string text;
  size_t characters = 0;
  for (char c : utf8) {
    text += c == '\r' || c == '\n' || c == '\t' ? ' ' : c;
    // Counts characters, not bytes: UTF-8 continuation bytes (10xxxxxx) are passed by, so the two
    // bytes C3 A9 count as one.
    if ((uint8_t(c) & 0xC0) != 0x80) ++characters;
  }
  // Tested before the length, so 200 blanks count as no text and not as too long.
  if (text.find_first_not_of(' ') == std::string::npos) return Pass(Skip::kNoText);
  if (characters > kMessageMax) return Pass(Skip::kTooLong);
  std::string message;
  if (!MessageFromUtf8(text, &message).empty()) return Pass(Skip::kNoCp437Form);
  Add(std::move(message), month, day, copy);
}

// The unended flag is not an entry and adds nothing here.
int FoundDates::Entries() const {
  int entries = int(reminders.size()) + cut_short;
  for (int count : skipped) entries += count;
  return entries;
}

// "R COPY MONTH DAY MESSAGE", "S KIND COUNT", "C COUNT", "U": one line each.
void AppendEncoded(const FoundDates& found, std::string* text) {
  // The message comes last because it may hold blanks: the reader takes all that is left of the
  // line.
  for (const FoundReminder& reminder : found.reminders) {
    const ReminderRecord& record = reminder.record;
    *text += "R " + std::to_string(reminder.copy) + " " + std::to_string(record.month) + " " +
             std::to_string(record.day) + " " + record.message + "\n";
  }
  // Counters at zero write no line, and DecodeLine refuses a count of zero.
  for (size_t kind = 0; kind < kSkipKinds; ++kind)
    if (found.skipped[kind])
      *text += "S " + std::to_string(kind) + " " + std::to_string(found.skipped[kind]) + "\n";
  if (found.cut_short) *text += "C " + std::to_string(found.cut_short) + "\n";
  if (found.unended) *text += "U\n";
}

namespace {

// The next number of the line and the blank after it.
bool TakeNumber(std::string_view* line, int* value) {
  const char* end = line->data() + line->size();
  const auto [at, error] = std::from_chars(line->data(), end, *value);
  if (error != std::errc() || at == end || *at != ' ') return false;
  line->remove_prefix(size_t(at - line->data()) + 1);
  return true;
}

}  // namespace

bool DecodeLine(std::string_view line, FoundDates* found) {
  if (line == "U") return found->unended = true;
  if (line.size() < 2 || line[1] != ' ') return false;
  const char kind = line[0];
  std::string_view rest = line.substr(2);
  if (kind == 'R') {
    int copy = 0, month = 0, day = 0;
    if (!TakeNumber(&rest, &copy) || !TakeNumber(&rest, &month) || !TakeNumber(&rest, &day) ||
        rest.empty() || copy < FoundReminder::kAnyCopy)
      return false;
    found->Add(std::string(rest), month, day, copy);
    return true;
  }
  // TakeNumber wants a blank after each number, and these lines end in one, so a blank is added:
  // "3 5" becomes "3 5 " and leaves nothing over. The string must outlive rest, which is a view of
  // it.
  std::string with_end(rest);
  with_end += ' ';
  rest = with_end;
  int first = 0, second = 0;
  if (kind == 'C' && TakeNumber(&rest, &first) && rest.empty() && first > 0) {
    found->cut_short += first;
    return true;
  }
  // A C line that failed above ends here as well, refused by its letter. The range of first is
  // checked before it is used as an index below.
  if (kind != 'S' || !TakeNumber(&rest, &first) || !TakeNumber(&rest, &second) ||
      !rest.empty() || first < 0 || size_t(first) >= kSkipKinds || second <= 0)
    return false;
  found->skipped[size_t(first)] += second;
  return true;
}

}  // namespace editor
