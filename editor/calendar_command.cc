// daymedit import and export: handed, as they were given, to the calendar helper installed
// with daymedit, which links the iCalendar library and reads them again.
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

void ImportCommand(const Command& command, const cmdline::CommandLine& line) {
  RunInCalendarHelper(command, line);
}

void ExportCommand(const Command& command, const cmdline::CommandLine& line) {
  RunInCalendarHelper(command, line);
}

}  // namespace editor
