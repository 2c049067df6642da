// What a file to import holds: the reminders found in it, in its order, and how many of
// its entries were passed over and why.
#ifndef EDITOR_FOUND_DATES_H_
#define EDITOR_FOUND_DATES_H_

#include <array>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "shared/reminder_file.h"

namespace editor {

enum class Skip { kNotYearly, kNoCp437Form, kTooLong, kNoDate, kNoText };
constexpr size_t kSkipKinds = 5;
// "not yearly", "no code page 437 form", ...
const char* SkipReason(Skip skip);

struct FoundDates {
  std::vector<ReminderRecord> records;  // messages in code page 437
  std::array<int, kSkipKinds> skipped = {};
  bool merge = false;  // another data.dat: copies count, as a sync tool's copy of the file

  void Add(std::string message, int month, int day);
  void Pass(Skip why) { ++skipped[size_t(why)]; }
  // A calendar's or a card's text (UTF-8) as a message on (month, day), or passed over:
  // line breaks and tabs become blanks; too long over 126 characters.
  void AddText(std::string_view utf8, int month, int day);
};

}  // namespace editor

#endif  // EDITOR_FOUND_DATES_H_
