// The editor's two actions: create an empty "data.dat", or ask for one reminder and
// append it. The menu clears the screen when they return.
#ifndef EDITOR_EDITOR_ACTIONS_H_
#define EDITOR_EDITOR_ACTIONS_H_

#include <cstdint>
#include <string>

namespace editor {

// The add-reminder action's answers, each the last one typed.
struct ReminderAnswers {
  std::string message;
  int16_t month = 0;
  int16_t day = 0;
};

void CreateFileAction();
void AddReminderAction(ReminderAnswers& answers);

}  // namespace editor

#endif  // EDITOR_EDITOR_ACTIONS_H_
