// The editor's menu loop: draw the menu, read the choice, run its action, until 3.
#ifndef EDITOR_EDITOR_MENU_H_
#define EDITOR_EDITOR_MENU_H_

namespace editor {

// Returns when the choice is 3.
void RunMenu();

}  // namespace editor

#endif  // EDITOR_EDITOR_MENU_H_
