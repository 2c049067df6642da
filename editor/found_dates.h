// What a file to import holds: the reminders found in it, in its order, and how many of
// its entries gave none and why.
#ifndef EDITOR_FOUND_DATES_H_
#define EDITOR_FOUND_DATES_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shared/reminder_file.h"

namespace editor {

enum class Skip {
  kNotYearly,
  kNoCp437Form,
  kTooLong,
  kNoDate,
  kNoText,
  kNoSuchDate,
  kControlCharacter
};
constexpr size_t kSkipKinds = 7;
// "not yearly", "no code page 437 form", ...
const char* SkipReason(Skip skip);

struct Today {
  int year, month, day;
};
// Today's date from DOS, as the readers of dates take it.
Today TodaysDate();

// A reminder found, and which copy of it this is when the file says so: the n-th of
// identical records in another data.dat, or the copy a UID of daymedit's export names.
struct FoundReminder {
  static constexpr int kAnyCopy = -1;  // one like it in data.dat is enough
  ReminderRecord record;  // its message in code page 437
  int copy = kAnyCopy;    // from 0
  bool added = false;     // by the import's plan
};

struct FoundDates {
  std::vector<FoundReminder> reminders;
  std::array<int, kSkipKinds> skipped = {};
  int cut_short = 0;        // entries the file ends inside
  bool unended = false;     // the file ends inside its calendar, after its last event

  void Add(std::string message, int month, int day, int copy = FoundReminder::kAnyCopy);
  void Pass(Skip why) { ++skipped[size_t(why)]; }
  // A calendar's or a card's text (UTF-8) as a message on (month, day), or passed over:
  // line breaks and tabs become blanks; too long over 126 characters.
  void AddText(std::string_view utf8, int month, int day, int copy = FoundReminder::kAnyCopy);
  // Every entry counted: reminders, skipped and cut short.
  int Entries() const;
};

// The found dates as lines of text, for a helper program to hand them to daymedit, and
// read back; false for a line that is none of them.
void AppendEncoded(const FoundDates& found, std::string* text);
bool DecodeLine(std::string_view line, FoundDates* found);

}  // namespace editor

#endif  // EDITOR_FOUND_DATES_H_
