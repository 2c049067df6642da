// daymedit-calendar: daymedit's import and export, which need the iCalendar library. Run
// by daymedit as `daymedit-calendar import|export ARGUMENT...`.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "editor/calendar_commands.h"
#include "editor/calendar_texts.h"

namespace {

const editor::Command kCommands[] = {
    {"import", editor::kImportSynopsis, editor::kImportSummary, editor::kImportHelp,
     editor::ImportCommand},
    {"export", editor::kExportSynopsis, editor::kExportSummary, editor::kExportHelp,
     editor::ExportCommand},
};

}  // namespace

int main(int argc, char** argv) {
  const std::string_view name = argc > 1 ? argv[1] : "";
  for (const editor::Command& command : kCommands)
    if (name == command.name) command.run(command, editor::Arguments(argv + 2, argv + argc));
  std::fputs("daymedit-calendar: run by daymedit (daymedit import, daymedit export)\n", stderr);
  return 2;
}
