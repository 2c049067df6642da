#include "editor/editor_actions.h"

#include <cstdint>
#include <string>

#include "editor/console_text.h"
#include "shared/crt.h"
#include "shared/reminder_file.h"

namespace editor {
namespace {

// The add-reminder action's answers.
std::string g_message;
int16_t g_month = 0;
int16_t g_day = 0;

}  // namespace

void CreateFileAction() {
  crt::ClrScr();
  CreateReminderFile();
  WriteLine("new file created, press <enter> to continue");
  ReadWholeLine();
}

void AddReminderAction() {
  crt::ClrScr();
  WriteLine("please enter your message");
  WriteLine("");
  WriteLine("It can be up to 40 characters");
  // Enter alone is no answer: an empty message line would end the file's data and hide
  // this reminder and every later one. The prompt waits on the next row.
  do {
    g_message = ReadWholeLine();
  } while (g_message.empty());
  WriteLine("");
  WriteLine("what is the month?: ");
  g_month = ReadNumber();
  WriteLine("");
  WriteLine("what is the day (ex. 01");
  g_day = ReadNumber();
  AppendReminder(g_message, g_month, g_day);
}

}  // namespace editor
