/*
 * Cuts a stream of content lines into VEVENT entries. Take keeps the open components in open_ and
 * collects an entry's lines in event_, from its BEGIN to its END; event_depth_ holds the depth of
 * open_ at that BEGIN, and 0 outside an event. Finish belongs after the last line: it reports an
 * event still open and resets the stack.
 */
#include "editor/calendar_components.h"

#include "editor/content_lines.h"

namespace editor {

bool IsICalendar(std::string_view head) {
  const std::string component = FirstComponent(head);
  return component == "VCALENDAR" || component == "VEVENT";
}

CalendarComponents::Step CalendarComponents::Take(std::string line) {
  const Property property = ParseContentLine(line);
  const bool begin = property.name == "BEGIN" && property.group.empty();
  const bool end = property.name == "END" && property.group.empty();
  const std::string component = begin || end ? Upper(Trimmed(property.value)) : "";
  if (begin) {
    open_.push_back(component);
    // An event counts alone or directly inside a VCALENDAR; one nested deeper starts no entry.
    const bool entry = component == "VEVENT" &&
                       (open_.size() == 1 || (open_.size() == 2 && open_[0] == "VCALENDAR"));
    if (event_depth_ == 0 && entry) {
      event_depth_ = open_.size();
      event_.clear();
    }
  } else if (end) {
    size_t at = open_.size();
    while (at > 0 && open_[at - 1] != component) --at;
    if (at == 0) {  // an END of nothing open: not handed on
      return Step::kNone;
    }
    open_.resize(at - 1);
    if (event_depth_ != 0 && open_.size() < event_depth_) {
      // For an event in a VCALENDAR event_depth_ is 2: END:VEVENT leaves one component open, 1 + 1
      // = 2, and the event is whole; END:VCALENDAR leaves none and cuts it short.
      const bool whole = open_.size() + 1 == event_depth_ && component == "VEVENT";
      event_depth_ = 0;
      if (!whole) {
        event_.clear();
        return Step::kCutShort;
      }
      // event_ stays filled after kEvent, until the next entry begins or Finish clears it.
      event_.push_back(std::move(line));
      return Step::kEvent;
    }
  }
  if (event_depth_ != 0) event_.push_back(std::move(line));
  return Step::kNone;
}

CalendarComponents::Step CalendarComponents::Finish() {
  unended_ = !open_.empty() && open_[0] == "VCALENDAR";
  const bool in_event = event_depth_ != 0;
  open_.clear();
  event_depth_ = 0;
  event_.clear();
  if (in_event) {
    unended_ = false;  // the event cut short says it
    return Step::kCutShort;
  }
  return Step::kNone;
}

}  // namespace editor
