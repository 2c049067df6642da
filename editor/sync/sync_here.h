// The drive's side of a sync: the records of data.dat, and the plan's changes made to it
// as import makes them (the lock, the new file beside, fsync, rename), once, at the end.
#ifndef EDITOR_SYNC_SYNC_HERE_H_
#define EDITOR_SYNC_SYNC_HERE_H_

#include <vector>

#include "shared/reminder_file.h"

namespace editor {

// The records of data.dat in file order; none when it does not exist. A failure of the
// disk, or a number that is none, ends the program with its report.
std::vector<ReminderRecord> ReadRecordsHere();

enum class ChangeHere { kDone, kNoLock, kWouldChange };
// Under data.dat's lock, read again: for each record of `remove`, its last copy in the file
// taken out (one the file no longer holds is passed over), then `add` appended; the file
// replaced whole. kNoLock: the file system has no locks; kWouldChange: a record cannot be
// taken out without changing how the lines around it read. Nothing is written then.
ChangeHere ChangeRecordsHere(const std::vector<ReminderRecord>& remove,
                             const std::vector<ReminderRecord>& add);

}  // namespace editor

#endif  // EDITOR_SYNC_SYNC_HERE_H_
