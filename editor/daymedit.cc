// daymedit: the reminder file editor. Creates an empty "data.dat" or appends reminders to it.
#include "editor/editor_menu.h"
#include "shared/command_line.h"
#include "shared/crt.h"
#include "shared/runtime.h"

int main(int argc, char** argv) {
  cmdline::Handle(argc, argv, {"daymedit",
      "Creates the reminder file data.dat in the current directory, or adds a reminder\n"
      "to it, through a text menu.\n"});
  rt::InitRunTime();
  crt::InitCrt();
  editor::RunMenu();
  rt::Stop(rt::kExitNormal);
}
