/*
 * Maps an option word to its leap-day rule by exact, case-sensitive match.
 */
#include "shared/leap_day.h"

bool ParseLeapDay(std::string_view text, LeapDay* leap_day) {
  if (text == "feb28") *leap_day = LeapDay::kFeb28;
  else if (text == "mar1") *leap_day = LeapDay::kMar1;
  else return false;
  return true;
}
