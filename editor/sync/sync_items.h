// A server's members read as import reads calendars and cards, and the event written for a
// record as export writes it.
#ifndef EDITOR_SYNC_SYNC_ITEMS_H_
#define EDITOR_SYNC_SYNC_ITEMS_H_

#include <string>

#include "editor/ical_dates.h"
#include "editor/sync/dav_client.h"
#include "editor/sync/sync_plan.h"

namespace editor {

// An event becomes a record when it is all the member holds (changed occurrences aside)
// and import takes it; otherwise it is none, and why says why.
ServerEvent ReadServerEvent(const MemberContent& member, bool yearly, Today today);
ServerCard ReadServerCard(const MemberContent& member);
// The calendar of the one event of a record.
std::string EventText(const ReminderRecord& record, const std::string& uid, LeapDay leap_day);

}  // namespace editor

#endif  // EDITOR_SYNC_SYNC_ITEMS_H_
