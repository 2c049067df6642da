#include "shared/reminder_file_changes.h"

#include "shared/reminder_file.h"
#include "shared/runtime.h"

void AddReminder(const std::string& message, int16_t month, int16_t day) {
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForReading(file);
  if (rt::IOResult() == dos::kFileNotFound) {
    rt::TakeIOResult();
    CreateReminderFile();
  } else {
    rt::IOCheck();
    rt::Close(file);
    rt::IOCheck();
  }
  AppendReminder(message, month, day);
}
