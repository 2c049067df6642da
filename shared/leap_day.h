// Where a 29 February reminder falls in a year without that day, as --leap-day names it:
// the screen, the look-ahead, the catch-up and the calendar export follow the same rule.
#ifndef SHARED_LEAP_DAY_H_
#define SHARED_LEAP_DAY_H_

#include <string_view>

enum class LeapDay {
  kNowhere,  // the plain rule: only on a 29 February
  kFeb28,
  kMar1,
};

// "feb28" or "mar1" into *leap_day; false, and *leap_day as it was, for anything else.
bool ParseLeapDay(std::string_view text, LeapDay* leap_day);

#endif  // SHARED_LEAP_DAY_H_
