// Another data.dat to import: its records as the display program reads them, each taken
// only as `daymedit add` would take it (months 1 to 12, a day the month has, a message of
// 1 to 126 characters without a control character), the others passed over with why.
#ifndef EDITOR_IMPORT_REMINDER_FILE_H_
#define EDITOR_IMPORT_REMINDER_FILE_H_

#include <string_view>

#include "editor/found_dates.h"

namespace editor {

// The n-th of identical records is copy n-1, so that a merge adds a record while
// data.dat holds fewer copies of it; a record the file ends inside is cut short. False
// when the bytes do not read as records: a month or day that is no number, or a first
// record without its month and day lines.
bool ReadReminderFileDates(std::string_view bytes, FoundDates* found);

}  // namespace editor

#endif  // EDITOR_IMPORT_REMINDER_FILE_H_
