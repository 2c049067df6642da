// daymedit: the reminder file editor. Without arguments, a text menu that creates an empty
// "data.dat" or appends reminders to it; with a command (add, list, remove, import,
// export), that command alone.
#include "editor/command_table.h"
#include "editor/editor_menu.h"
#include "shared/crt.h"
#include "shared/runtime.h"

int main(int argc, char** argv) {
  if (argc > 1) editor::RunCommandLine(argc, argv);
  rt::InitRunTime();
  crt::InitCrt();
  editor::MenuRun run;
  editor::RunMenu(run);
  rt::Stop(rt::kExitNormal);
}
