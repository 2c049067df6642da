#include "editor/editor_actions.h"

#include "editor/console_text.h"
#include "shared/crt.h"
#include "shared/reminder_file.h"

namespace editor {

void CreateFileAction() {
  crt::ClrScr();
  CreateReminderFile();
  WriteLine("new file created, press <enter> to continue");
  ReadWholeLine();
}

void AddReminderAction(ReminderAnswers& answers) {
  crt::ClrScr();
  WriteLine("please enter your message");
  WriteLine("");
  WriteLine("It can be up to 40 characters");
  // Enter alone is no answer: an empty message line would end the file's data and hide
  // this reminder and every later one. The prompt waits on the next row.
  do {
    answers.message = ReadWholeLine();
  } while (answers.message.empty());
  WriteLine("");
  WriteLine("what is the month?: ");
  answers.month = ReadNumber();
  WriteLine("");
  WriteLine("what is the day (ex. 01");
  answers.day = ReadNumber();
  AppendReminder(answers.message, answers.month, answers.day);
}

}  // namespace editor
