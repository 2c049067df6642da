// The editor's menu loop: draw the menu, read the choice, run its action, until 3.
#ifndef EDITOR_EDITOR_MENU_H_
#define EDITOR_EDITOR_MENU_H_

#include <cstdint>

#include "editor/editor_actions.h"

namespace editor {

// What the menu and its actions share for the life of the menu, made in main.
struct MenuRun {
  int16_t choice = 0;  // the last choice read
  ReminderAnswers answers;
};

// Returns when the choice is 3.
void RunMenu(MenuRun& run);

}  // namespace editor

#endif  // EDITOR_EDITOR_MENU_H_
