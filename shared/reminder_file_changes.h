// Changes to "data.dat" beyond the menu's create and append: reminders added to a file
// that may not exist yet. Every step is followed by the I/O check, so a failure ends the
// program with its report.
#ifndef SHARED_REMINDER_FILE_CHANGES_H_
#define SHARED_REMINDER_FILE_CHANGES_H_

#include <cstdint>
#include <string>
#include <vector>

#include "shared/reminder_file.h"

// "data.dat" created empty when it does not exist; an existing one stays as it is.
void CreateReminderFileIfMissing();
// One record appended by the append of AppendReminder; a missing file is created first.
void AddReminder(const std::string& message, int16_t month, int16_t day);
// The records appended in one append, which a failure undoes as a whole; a missing file is
// created first.
void AddReminders(const std::vector<ReminderRecord>& records);

#endif  // SHARED_REMINDER_FILE_CHANGES_H_
