// The iCalendar reader on any text, with libical (loaded as the calendar helper loads it):
// every event the text holds is one entry of what was found (a reminder, a skip, or cut
// short), never lost in libical nor counted twice; read in two pieces it finds the same as
// read whole; every reminder is one add would take.
//
// Input: the cut (a share of the text, in 256ths), a byte whose bit 0 is --yearly, then
// the text.
#include <cstdint>
#include <string>
#include <string_view>

#include "editor/calendar_components.h"
#include "editor/content_lines.h"
#include "editor/ical_dates.h"
#include "fuzz/fuzz_found.h"

namespace {

// The events the text holds, by the splitter alone: whole, or cut short.
int Events(std::string_view text) {
  editor::CalendarComponents components;
  int events = 0;
  for (std::string& line : editor::UnfoldedLines(text))
    if (components.Take(std::move(line)) != editor::CalendarComponents::Step::kNone) ++events;
  if (components.Finish() != editor::CalendarComponents::Step::kNone) ++events;
  return events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static std::string why;
  static const bool ready = editor::ICalendarReady(&why);
  if (!ready || size < 2) return 0;
  const std::string_view text(reinterpret_cast<const char*>(data + 2), size - 2);
  const size_t cut = text.size() * data[0] / 256;
  const bool yearly = data[1] & 1;
  const editor::Today today = {2030, 3, 9};
  const editor::FoundDates whole = editor::ReadICalendarDates(text, yearly, today);
  editor::ICalendarReader reader(yearly, today);
  reader.Feed(text.substr(0, cut));
  reader.Feed(text.substr(cut));
  reader.Finish();
  CheckSame("ical_dates", whole, reader.found());
  CheckAddable("ical_dates", whole);
  if (whole.Entries() != Events(text)) FoundFail("ical_dates", "an event not counted once");
  return 0;
}
