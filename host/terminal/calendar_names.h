// The names a calendar of months shows, from the locale: each month's name standing alone,
// each weekday's in two characters, and the weekday a week begins on. The text is in the
// locale's charset, as the C library gives it, with what it takes to lay it out.
#ifndef HOST_TERMINAL_CALENDAR_NAMES_H_
#define HOST_TERMINAL_CALENDAR_NAMES_H_

#include <string>

namespace term {

struct CalendarName {
  std::string text;    // bytes in the locale's charset
  int characters = 0;  // how many characters they hold
  int columns = 0;     // the columns a terminal gives them
};

struct CalendarNames {
  // January first: the name as a calendar's heading has it (the nominative where the
  // language tells it apart), its first letter a capital.
  CalendarName months[12];
  // Sunday first: the first two characters of each abbreviated name.
  CalendarName weekdays[7];
  int first_weekday = 0;  // 0 = Sunday ... 6 = Saturday
};

// In the locale the environment names for dates and characters (LC_ALL, LC_TIME, LC_CTYPE,
// LANG); the C locale's names where the system lacks it.
CalendarNames LocaleCalendarNames();
// In the named locale ("C", "de_DE.UTF-8"); false, and *names untouched, when the system
// lacks it.
bool CalendarNamesOf(const char* locale, CalendarNames* names);

}  // namespace term

#endif  // HOST_TERMINAL_CALENDAR_NAMES_H_
