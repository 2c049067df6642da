#include "shared/reminder_file_changes.h"

#include "shared/runtime.h"

void CreateReminderFileIfMissing() {
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForReading(file);
  if (rt::IOResult() == dos::kFileNotFound) {
    rt::TakeIOResult();
    CreateReminderFile();
    return;
  }
  rt::IOCheck();
  rt::Close(file);
  rt::IOCheck();
}

void AddReminder(const std::string& message, int16_t month, int16_t day) {
  CreateReminderFileIfMissing();
  AppendReminder(message, month, day);
}

void AddReminders(const std::vector<ReminderRecord>& records) {
  CreateReminderFileIfMissing();
  if (records.empty()) return;
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForAppending(file);
  rt::IOCheck();
  for (const ReminderRecord& record : records) {
    rt::WriteLine(file, record.message);
    rt::IOCheck();
    rt::WriteLine(file, int32_t(record.month));
    rt::IOCheck();
    rt::WriteLine(file, int32_t(record.day));
    rt::IOCheck();
  }
  rt::Close(file);
  rt::IOCheck();
}
