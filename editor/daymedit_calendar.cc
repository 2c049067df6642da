// daymedit-calendar: what of daymedit needs the iCalendar library. Run by daymedit as
// `daymedit-calendar export ARGUMENT...`, and as `daymedit-calendar read-calendar` for the
// calendars daymedit imports.
#include <string_view>

#include "editor/calendar_commands.h"
#include "editor/command_table.h"
#include "host/dos/allocation_failure.h"
#include "shared/runtime.h"

namespace {

// libical takes its memory with malloc and does not always check what it got.
void OutOfMemory() { rt::RunError(rt::kHeapOverflow); }

}  // namespace

int main(int argc, char** argv) {
  dos::OnAllocationFailure(OutOfMemory);
  if (argc > 1 && std::string_view(argv[1]) == "read-calendar")
    editor::ReadCalendarCommand(argc - 1, argv + 1);
  editor::RunCalendarHelper(argc, argv);
}
