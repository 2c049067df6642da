// The commands of daymedit, one file each (add_command.cc, list_command.cc, ...).
#ifndef EDITOR_COMMANDS_H_
#define EDITOR_COMMANDS_H_

#include "editor/command_table.h"

namespace editor {

void AddCommand(const Command& command, const Arguments& arguments);
void ListCommand(const Command& command, const Arguments& arguments);
void RemoveCommand(const Command& command, const Arguments& arguments);
// import and export: run by the calendar helper, which links the iCalendar library.
void CalendarCommand(const Command& command, const Arguments& arguments);

}  // namespace editor

#endif  // EDITOR_COMMANDS_H_
