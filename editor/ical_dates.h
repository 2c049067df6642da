// iCalendar through libical: the yearly events of a calendar read as reminders, and the
// reminders written as a calendar of yearly all-day events.
#ifndef EDITOR_ICAL_DATES_H_
#define EDITOR_ICAL_DATES_H_

#include <string>
#include <string_view>
#include <vector>

#include "editor/calendar_components.h"
#include "editor/content_lines.h"
#include "editor/found_dates.h"
#include "editor/ical_library.h"
#include "shared/calendar.h"
#include "shared/reminder_file.h"

namespace editor {

// Loads libical, which the two functions below need; false (*why says why) when it is
// missing.
bool ICalendarReady(std::string* why);

// One event (libical's) as a reminder, or passed over with why: an event that comes every
// year on its start's month and day and has not ended by today; with `yearly`, an
// all-day event that does not repeat as well. The date of a timed event is the one it has
// in its own time zone. A UID daymedit's export wrote names the copy.
void AddEventDate(icalcomponent* event, bool yearly, Today today, FoundDates* found);

// The events of iCalendar text that comes in pieces, each handed to libical alone, in
// lines cut here: time and memory grow with the events, not the file.
class ICalendarReader {
 public:
  ICalendarReader(bool yearly, Today today) : yearly_(yearly), today_(today) {}
  void Feed(std::string_view bytes);
  // The text's end: an event it ends inside is counted as cut short.
  void Finish();
  FoundDates& found() { return found_; }

 private:
  void TakeLines();
  void ReadEvent(std::vector<std::string>& lines);

  bool yearly_;
  Today today_;
  LineCutter cutter_;
  std::vector<std::string> lines_;
  CalendarComponents components_;
  FoundDates found_;
};

FoundDates ReadICalendarDates(std::string_view text, bool yearly, Today today);

// One all-day event a record, every start in 2000, a fixed stamp; uid[i] for records[i];
// 29 February, in the years that lack it, on the day leap_day names.
std::string WriteICalendar(const std::vector<ReminderRecord>& records,
                           const std::vector<std::string>& uids, LeapDay leap_day);

}  // namespace editor

#endif  // EDITOR_ICAL_DATES_H_
