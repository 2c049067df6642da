// daymedit sync: handed, as it was given, to the sync helper installed with daymedit,
// which loads libcurl, libxml2 and libical and reads it again.
#include <cstdio>
#include <string>
#include <vector>

#include "editor/calendar_helper.h"
#include "editor/commands.h"
#include "host/dos/host_files.h"
#include "shared/runtime.h"

namespace editor {

void SyncCommand(const Command& command, const cmdline::CommandLine& line) {
  std::vector<std::string> argv = {"daymedit-sync", std::string(CommandWord(command))};
  for (std::string_view argument : line.arguments()) argv.emplace_back(argument);
  const int err = dos::RunProgramBeside(kSyncHelperFromBin, argv);
  std::fprintf(stderr, "%s: cannot run its helper %s: %s\n", command.syntax.name,
               kSyncHelperFromBin, dos::HostErrorText(err).c_str());
  rt::Stop(rt::kExitCommandFailed);
}

}  // namespace editor
