// Changes to "data.dat" beyond the menu's create and append: reminders added to a file
// that may not exist yet. Every step is followed by the I/O check, so a failure ends the
// program with its report.
#ifndef SHARED_REMINDER_FILE_CHANGES_H_
#define SHARED_REMINDER_FILE_CHANGES_H_

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "shared/reminder_file.h"

// "data.dat" created empty when it does not exist; an existing one stays as it is.
void CreateReminderFileIfMissing();
// One record appended by the append of AppendReminder; a missing file is created first.
void AddReminder(const std::string& message, int16_t month, int16_t day);
// The records with those numbers (from 1, in file order) taken out of "data.dat", every
// other byte kept: the file read, and replaced whole (written beside it, synced, renamed
// over it), under its lock; a dry run only reads, and reads a write-protected drive too.
// *removed gets the records taken out with their numbers, and shown(*removed) runs before
// anything is replaced: the caller writes them there, the only record of what went, and a
// failure it ends the program with leaves the file as it was. Refused with nothing
// written: kNoSuchRecord (*missing is the number), kWouldChange (the lines around a record
// would join and read otherwise), kNoLock (the file system has none). A failure of the
// disk ends the program with its report; the old file is whole after any failure before
// the rename.
enum class RemoveResult { kRemoved, kNoSuchRecord, kWouldChange, kNoLock };
using RemovedRecords = std::vector<std::pair<size_t, ReminderRecord>>;
RemoveResult RemoveReminders(const std::vector<size_t>& numbers, bool dry_run,
                             RemovedRecords* removed, size_t* missing,
                             void (*shown)(const RemovedRecords& removed));

#endif  // SHARED_REMINDER_FILE_CHANGES_H_
