/*
 * Draws the menu afresh before each read, so what an action leaves on the screen is cleared once
 * it returns.
 */
#include "editor/editor_menu.h"

#include "editor/console_text.h"
#include "shared/crt.h"

namespace editor {
namespace {

void DrawMenu() {
  crt::ClrScr();
  WriteLine("This program will create your data file");
  WriteLine("");
  WriteLine("");
  WriteLine("1:  create new file");
  WriteLine("2:  add to file");
  WriteLine("3:  exit");
  WritePrompt("Please enter your choice:");
}

}  // namespace

void RunMenu(MenuRun& run) {
  do {
    DrawMenu();
    run.choice = ReadNumber();
    // A number other than 1, 2 or 3 runs nothing and brings the menu round again.
    if (run.choice == 1) CreateFileAction();
    else if (run.choice == 2) AddReminderAction(run.answers);
  } while (run.choice != 3);
}

}  // namespace editor
