/*
 * Runs short iCalendar texts through CalendarComponents and compares what comes out with a list of
 * strings. Events unfolds a text, hands its lines to Take one by one and turns each finished or
 * lost event into one string, so the order of the steps is checked along with their kind. The
 * table of cases goes through Events; IsICalendar is checked directly on two first lines.
 */
#include "editor/calendar_components.h"

#include <gtest/gtest.h>

#include "editor/content_lines.h"

namespace {

using Step = editor::CalendarComponents::Step;

// Each event's first line after BEGIN (its name), "cut" for one cut short, and "unended"
// for a calendar without its end.
std::vector<std::string> Events(std::string_view text) {
  std::vector<std::string> seen;
  editor::CalendarComponents components;
  // The lines are moved out of the temporary vector, which lives until the loop ends.
  for (std::string& line : editor::UnfoldedLines(text)) {
    const Step step = components.Take(std::move(line));
    if (step == Step::kEvent) {
      const std::vector<std::string>& lines = components.event();
      EXPECT_EQ(editor::Upper(editor::Trimmed(lines.front())), "BEGIN:VEVENT");
      EXPECT_EQ(editor::Upper(editor::Trimmed(lines.back())), "END:VEVENT");
      // BEGIN:VEVENT and END:VEVENT alone make two lines; lines[1] would then be the END line, so
      // such an event is seen as "".
      seen.push_back(lines.size() > 2 ? lines[1] : "");
    }
    if (step == Step::kCutShort) seen.push_back("cut");
  }
  if (components.Finish() == Step::kCutShort) seen.push_back("cut");
  // A text that ends inside an event is expected to give "cut" alone, without "unended", though
  // its calendar has no end either.
  if (components.unended()) seen.push_back("unended");
  return seen;
}

TEST(CalendarComponentsTest, TheEventsOfACalendarOneByOne) {
  const std::pair<std::string_view, std::vector<std::string>> cases[] = {
      {"BEGIN:VCALENDAR\nBEGIN:VTIMEZONE\nTZID:x\nBEGIN:STANDARD\nEND:STANDARD\nEND:VTIMEZONE\n"
       "BEGIN:VEVENT\nA:1\nBEGIN:VALARM\nEND:VALARM\nEND:VEVENT\nbegin:vevent \nB:2\nend:vevent\n"
       "END:VCALENDAR\n",
       {"A:1", "B:2"}},
      {"BEGIN:VEVENT\nA:1\nEND:VEVENT\n", {"A:1"}},  // a single event
      {"BEGIN:VEVENT\nA:1\nEND:VEVENT\nBEGIN:VEVENT\nB:2\nEND:VEVENT\n", {"A:1", "B:2"}},
      {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nA:1\n", {"cut"}},
      {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nA:1\nEND:VCALENDAR\nBEGIN:VCALENDAR\nBEGIN:VEVENT\nB:2\n"
       "END:VEVENT\nEND:VCALENDAR\n",
       {"cut", "B:2"}},
      {"BEGIN:VCALENDAR\nBEGIN:VEVENT\nA:1\nEND:VEVENT\n", {"A:1", "unended"}},
      // An event inside something else is no entry of the calendar; a stray END is passed.
      {"BEGIN:VCALENDAR\nBEGIN:VTODO\nBEGIN:VEVENT\nEND:VEVENT\nEND:VTODO\nEND:VALARM\n"
       "END:VCALENDAR\n",
       {}},
  };
  for (const auto& [text, events] : cases) EXPECT_EQ(Events(text), events) << text;
  // The literal is split after the mark because B and E are hex digits: written in one piece, \xBF
  // would swallow the start of BEGIN.
  EXPECT_TRUE(editor::IsICalendar("\xEF\xBB\xBF" "BEGIN:VEVENT\r\n"));
  EXPECT_FALSE(editor::IsICalendar("BEGIN:VCARD\r\n"));
}

}  // namespace
