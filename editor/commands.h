// The commands of daymedit, one file each (add_command.cc, list_command.cc, ...), each run
// with its command line read by its syntax in the table (command_table.cc).
#ifndef EDITOR_COMMANDS_H_
#define EDITOR_COMMANDS_H_

#include "editor/calendar_commands.h"
#include "editor/command_table.h"

namespace editor {

void AddCommand(const Command& command, const cmdline::CommandLine& line);
void ListCommand(const Command& command, const cmdline::CommandLine& line);
void RemoveCommand(const Command& command, const cmdline::CommandLine& line);
// Its importers in a table (import_table.h); the calendar helper reads calendars for it.
void ImportCommand(const Command& command, const cmdline::CommandLine& line);
// Handed to the sync helper, which loads the HTTP and XML libraries (sync/).
void SyncCommand(const Command& command, const cmdline::CommandLine& line);

}  // namespace editor

#endif  // EDITOR_COMMANDS_H_
