// daymedit export: handed, as it was given, to the calendar helper installed with daymedit,
// which loads the iCalendar library and reads it again.
#include <cstdio>
#include <string>
#include <vector>

#include "editor/calendar_commands.h"
#include "editor/calendar_helper.h"
#include "host/dos/host_files.h"
#include "shared/runtime.h"

namespace editor {
namespace {

[[noreturn]] void RunInCalendarHelper(const Command& command, const cmdline::CommandLine& line) {
  std::vector<std::string> argv = {"daymedit-calendar", std::string(CommandWord(command))};
  for (std::string_view argument : line.arguments()) argv.emplace_back(argument);
  const int err = dos::RunProgramBeside(kCalendarHelperFromBin, argv);
  std::fprintf(stderr, "%s: cannot run its helper %s: %s\n", command.syntax.name,
               kCalendarHelperFromBin, dos::HostErrorText(err).c_str());
  rt::Stop(rt::kExitCommandFailed);
}

}  // namespace

void ExportCommand(const Command& command, const cmdline::CommandLine& line) {
  RunInCalendarHelper(command, line);
}

}  // namespace editor
