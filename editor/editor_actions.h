// The editor's two actions: create an empty "data.dat", or ask for one reminder and
// append it. The menu clears the screen when they return.
#ifndef EDITOR_EDITOR_ACTIONS_H_
#define EDITOR_EDITOR_ACTIONS_H_

namespace editor {

void CreateFileAction();
void AddReminderAction();

}  // namespace editor

#endif  // EDITOR_EDITOR_ACTIONS_H_
