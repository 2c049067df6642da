// The commands that need the iCalendar library, which only daymedit's calendar helper
// loads: export does its work there (export_command.cc), and in daymedit itself the same
// name hands the command line to the helper (calendar_command.cc); the helper also reads
// the calendars that daymedit's import hands it (calendar_read_command.cc).
#ifndef EDITOR_CALENDAR_COMMANDS_H_
#define EDITOR_CALENDAR_COMMANDS_H_

#include "editor/command_table.h"

namespace editor {

void ExportCommand(const Command& command, const cmdline::CommandLine& line);

// `daymedit-calendar read-calendar [--yearly]`: the calendar on standard input, what
// import takes of it on standard output (found_dates.h). Ends the program.
[[noreturn]] void ReadCalendarCommand(int argc, const char* const* argv);

}  // namespace editor

#endif  // EDITOR_CALENDAR_COMMANDS_H_
