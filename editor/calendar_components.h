// Which lines of iCalendar text make its events: a VEVENT inside a VCALENDAR, or alone as
// some programs save a single event. Everything else (the calendar's own properties, its
// time zones, to-dos) is passed by, so that only one event at a time is ever kept.
#ifndef EDITOR_CALENDAR_COMPONENTS_H_
#define EDITOR_CALENDAR_COMPONENTS_H_

#include <string>
#include <string_view>
#include <vector>

namespace editor {

// Whether the text begins an iCalendar file (its first line BEGIN:VCALENDAR) or a single
// event (BEGIN:VEVENT).
bool IsICalendar(std::string_view head);

class CalendarComponents {
 public:
  enum class Step { kNone, kEvent, kCutShort };
  // One unfolded line. kEvent: it ended an event, whose lines, BEGIN:VEVENT to
  // END:VEVENT, are in event(); kCutShort: it ended an event's container first, and the
  // event is lost (its lines are dropped).
  Step Take(std::string line);
  // At the end of the text: kCutShort when it ends inside an event.
  Step Finish();
  // Whether the text ended inside a calendar (after Finish).
  bool unended() const { return unended_; }
  std::vector<std::string>& event() { return event_; }

 private:
  std::vector<std::string> open_;   // the components begun and not ended, outermost first
  size_t event_depth_ = 0;          // open_ size with the event open; 0 outside one
  std::vector<std::string> event_;  // the lines of the event being read
  bool unended_ = false;
};

}  // namespace editor

#endif  // EDITOR_CALENDAR_COMPONENTS_H_
