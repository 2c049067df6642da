// daymedit: the reminder file editor. Creates an empty "data.dat" or appends reminders to it.
#include "editor/editor_menu.h"
#include "shared/crt.h"
#include "shared/runtime.h"

int main() {
  rt::InitRunTime();
  crt::InitCrt();
  editor::RunMenu();
  rt::Stop(0);
}
