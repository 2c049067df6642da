/*
 * Loops over menu, number and action. DrawMenu clears the screen each time round, so what an
 * action printed is gone once it returns.
 */
#include "editor/editor_menu.h"

#include <cstdint>

#include "editor/console_text.h"
#include "editor/editor_actions.h"
#include "shared/crt.h"

namespace editor {
namespace {

int16_t g_choice = 0;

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

void RunMenu() {
  do {
    DrawMenu();
    g_choice = ReadNumber();
    // A number other than 1, 2 or 3 runs nothing and the menu is drawn again.
    if (g_choice == 1) CreateFileAction();
    else if (g_choice == 2) AddReminderAction();
  } while (g_choice != 3);
}

}  // namespace editor
