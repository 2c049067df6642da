// The commands that need the iCalendar library, which only daymedit's calendar helper links:
// there they do the work (import_command.cc, export_command.cc); in daymedit itself the
// same names hand the command line to the helper (calendar_command.cc).
#ifndef EDITOR_CALENDAR_COMMANDS_H_
#define EDITOR_CALENDAR_COMMANDS_H_

#include "editor/command_table.h"

namespace editor {

void ImportCommand(const Command& command, const cmdline::CommandLine& line);
void ExportCommand(const Command& command, const cmdline::CommandLine& line);

}  // namespace editor

#endif  // EDITOR_CALENDAR_COMMANDS_H_
