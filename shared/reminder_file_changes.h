// Changes to "data.dat" beyond the menu's create and append: a reminder added to a file
// that may not exist yet. Every step is followed by the I/O check, so a failure ends the
// program with its report.
#ifndef SHARED_REMINDER_FILE_CHANGES_H_
#define SHARED_REMINDER_FILE_CHANGES_H_

#include <cstdint>
#include <string>

// One record appended to "data.dat" by the append of AppendReminder; a missing file is
// created empty first.
void AddReminder(const std::string& message, int16_t month, int16_t day);

#endif  // SHARED_REMINDER_FILE_CHANGES_H_
