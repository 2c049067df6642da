// iCalendar through libical: the yearly events of a calendar read as reminders, and the
// reminders written as a calendar of yearly all-day events.
#ifndef EDITOR_ICAL_DATES_H_
#define EDITOR_ICAL_DATES_H_

#include <string>
#include <string_view>
#include <vector>

#include "editor/found_dates.h"
#include "shared/calendar.h"
#include "shared/reminder_file.h"

namespace editor {

struct Today {
  int year, month, day;
};

// Loads libical, which the two functions below need; false (*why says why) when it is
// missing.
bool ICalendarReady(std::string* why);

// Whether the text is an iCalendar file (its first line BEGIN:VCALENDAR).
bool IsICalendar(std::string_view text);
// The events that come every year on their start's month and day and have not ended by
// today; with `yearly`, all-day events that do not repeat as well. The date of a timed
// event is the one it has in its own time zone.
FoundDates ReadICalendarDates(const std::string& text, bool yearly, Today today);

// One all-day event a record, every start in 2000, a fixed stamp; uid[i] for records[i];
// 29 February, in the years that lack it, on the day leap_day names.
std::string WriteICalendar(const std::vector<ReminderRecord>& records,
                           const std::vector<std::string>& uids, LeapDay leap_day);

}  // namespace editor

#endif  // EDITOR_ICAL_DATES_H_
