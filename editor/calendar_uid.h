// The UIDs daymedit's export gives its events, "HASH-MONTH-DAY-COPY@daymedit": the same
// from one export to the next, and telling which of identical records an event stands
// for, so that importing an export gives back every copy.
#ifndef EDITOR_CALENDAR_UID_H_
#define EDITOR_CALENDAR_UID_H_

#include <string>
#include <string_view>

#include "shared/reminder_file.h"

namespace editor {

// The UID of copy `copy` (from 0) of the record among identical ones.
std::string ExportUid(const ReminderRecord& record, int copy);
// The copy an event's UID names when export wrote it for this very record; else -1.
int ExportedCopy(std::string_view uid, const ReminderRecord& record);

}  // namespace editor

#endif  // EDITOR_CALENDAR_UID_H_
