// daymedit-sync: daymedit's sync with a calendar server, which needs libcurl, libxml2 and
// libical. Run by daymedit as `daymedit-sync sync ARGUMENT...`.
#include <cstdio>
#include <span>
#include <string_view>

#include "editor/sync/sync_commands.h"
#include "host/dos/allocation_failure.h"
#include "shared/runtime.h"

namespace {

// libical takes its memory with malloc and does not always check what it got.
void OutOfMemory() { rt::RunError(rt::kHeapOverflow); }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::string_view(argv[1]) != "sync") {
    std::fputs("daymedit-sync: run by daymedit (daymedit sync)\n", stderr);
    rt::Stop(rt::kExitUsageError);
  }
  dos::OnAllocationFailure(OutOfMemory);
  const editor::Command command = {editor::SyncSyntax(), editor::kSyncSummary, false, nullptr};
  const cmdline::CommandLine line =
      cmdline::Read(command.syntax, std::span<const char* const>(argv + 2, size_t(argc - 2)));
  cmdline::Answer(line);
  editor::SyncOptions options;
  if (std::string why = editor::TakeSyncOptions(line, &options); !why.empty())
    editor::UsageError(command, why);
  if (options.setup) editor::SetUpSync(command, options);
  editor::RunSync(command, options);
}
