// daymedit import and export: run by the calendar helper, installed with daymedit.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "editor/calendar_helper.h"
#include "editor/commands.h"
#include "host/dos/host_files.h"

namespace editor {

void CalendarCommand(const Command& command, const Arguments& arguments) {
  std::vector<std::string> argv = {"daymedit-calendar", command.name};
  for (std::string_view argument : arguments) argv.emplace_back(argument);
  const int err = dos::RunProgramBeside(kCalendarHelperFromBin, argv);
  std::fprintf(stderr, "daymedit %s: cannot run its helper %s: %s\n", command.name,
               kCalendarHelperFromBin, dos::HostErrorText(err).c_str());
  std::exit(1);
}

}  // namespace editor
