// How a calendar of months marks its days for a person at a terminal: the days that have
// a reminder in the reminder's colours (bold without colours), today in reverse video.
// Text for other programs carries no marks.
#ifndef DISPLAY_CALENDAR_MARKS_H_
#define DISPLAY_CALENDAR_MARKS_H_

#include <cstdint>
#include <string>
#include <vector>

#include "host/terminal/abilities.h"

// A day's marks, as bits.
enum DayMark : uint8_t {
  kUnmarked = 0,
  kHasReminder = 1,
  kIsToday = 2,
};

// What is written before a marked day's two columns, for each set of marks, and after
// them. All empty: no marks at all.
struct MarkForms {
  std::string before[4];  // indexed by the marks' bits
  std::string after;
  bool Shown() const { return !after.empty(); }
};

// The forms for a terminal of these abilities: none where no escape sequence may go.
MarkForms MarkFormsFor(const term::Abilities& abilities);

// The marks of each day of a page, from its first day on.
using DayMarks = std::vector<uint8_t>;

#endif  // DISPLAY_CALENDAR_MARKS_H_
