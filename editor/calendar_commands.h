// The commands of daymedit's calendar helper, which links the iCalendar library so that
// daymedit itself does not.
#ifndef EDITOR_CALENDAR_COMMANDS_H_
#define EDITOR_CALENDAR_COMMANDS_H_

#include "editor/command_table.h"

namespace editor {

void ImportCommand(const Command& command, const Arguments& arguments);
void ExportCommand(const Command& command, const Arguments& arguments);

}  // namespace editor

#endif  // EDITOR_CALENDAR_COMMANDS_H_
