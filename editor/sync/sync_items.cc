/*
 * Turns calendar and card members from the server into items holding their records, and a record
 * back into calendar text. Each item also carries the member's path, etag and content hash.
 */
#include "editor/sync/sync_items.h"

#include "editor/content_lines.h"
#include "editor/sync/sync_status.h"
#include "editor/vcard_dates.h"

namespace editor {

ServerEvent ReadServerEvent(const MemberContent& member, bool yearly, Today today) {
  ServerEvent event;
  event.path = member.path;
  event.etag = member.etag;
  event.hash = ContentHash(member.data);
  int events = 0, changed_occurrences = 0;
  for (const std::string& line : UnfoldedLines(member.data)) {
    const Property property = ParseContentLine(line);
    if (property.name == "UID" && event.uid.empty()) event.uid = property.value;
    if (property.name == "SUMMARY" && event.name.empty()) event.name = property.value;
    if (property.name == "RECURRENCE-ID") ++changed_occurrences;
    if (property.name == "BEGIN" && Upper(property.value) == "VEVENT") ++events;
  }
  const FoundDates found = ReadICalendarDates(member.data, yearly, today);
  event.overrides = changed_occurrences > 0;
  // Each changed occurrence is a VEVENT of its own with a RECURRENCE-ID, beside the one main
  // event: two changes make three events, and 3 == 2 + 1 passes. Two unrelated events give 2
  // against 0 + 1 and are refused.
  if (found.reminders.size() == 1 && events == changed_occurrences + 1) {
    event.record = found.reminders[0].record;
    return event;
  }
  // The first kind of skip that the date reader counted gives the reason; the event counts are
  // used only when it reported none.
  for (size_t kind = 0; kind < kSkipKinds && event.why.empty(); ++kind)
    if (found.skipped[kind]) event.why = SkipReason(Skip(kind));
  if (event.why.empty())
    event.why = events == 0           ? "no event"
                : changed_occurrences ? "a recurrence override"
                                      : "more than one event";
  // Cleared again here, so overrides is true only for an event that became a record.
  event.overrides = false;
  return event;
}

ServerCard ReadServerCard(const MemberContent& member) {
  ServerCard card = {member.path, member.etag, ContentHash(member.data), {}};
  for (const FoundReminder& found : ReadVCardDates(member.data).reminders)
    card.records.push_back(found.record);
  return card;
}

std::string EventText(const ReminderRecord& record, const std::string& uid, LeapDay leap_day) {
  return WriteICalendar({record}, {uid}, leap_day);
}

}  // namespace editor
