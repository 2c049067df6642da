/*
 * Writes and reads reminder records through the run time's text files. Creating and appending
 * share one file variable and close it before returning, while the readers work on a file the
 * caller has opened. Reading tries the plain-record scan first and falls back to ReadReminder's
 * line-by-line path for what the scan does not take.
 */
#include "shared/reminder_file.h"

namespace {

rt::TextFile g_reminder_file;

int16_t ReadNumberLine(rt::TextFile& file) {
  // 65539 is kept as 3.
  int16_t value = static_cast<int16_t>(rt::ReadInteger(file));  // the low 16 bits
  rt::SkipToNextLine(file);
  rt::IOCheck();
  return value;
}

}  // namespace

void CreateReminderFile() {
  rt::BindName(g_reminder_file, kReminderFileName);
  rt::Create(g_reminder_file);
  rt::IOCheck();
  rt::Close(g_reminder_file);
  rt::IOCheck();
}

void AppendReminder(const std::string& message, int16_t month, int16_t day) {
  rt::BindName(g_reminder_file, kReminderFileName);
  rt::OpenForAppending(g_reminder_file);
  rt::IOCheck();
  // A last line without its line end would take the message as its own.
  if (!rt::AppendsAtLineStart(g_reminder_file)) rt::WriteLine(g_reminder_file);
  rt::WriteLine(g_reminder_file, message);
  rt::IOCheck();
  rt::WriteLine(g_reminder_file, month);
  rt::IOCheck();
  rt::WriteLine(g_reminder_file, day);
  rt::IOCheck();
  rt::Close(g_reminder_file);
  rt::IOCheck();
}

bool ReadReminder(rt::TextFile& file, ReminderRecord* record) {
  int32_t numbers[2];
  if (ReadPlainRecord(file, &record->message, numbers)) {
    record->month = static_cast<int16_t>(numbers[0]);  // the low 16 bits
    record->day = static_cast<int16_t>(numbers[1]);
    return true;
  }
  rt::ReadLine(file, &record->message, rt::kLineMax);  // the record's storage, reused
  // Drops what is left of a message line longer than kLineMax, so that the month is read from the
  // next line.
  rt::SkipToNextLine(file);
  rt::IOCheck();
  // Tested before the numbers, since no month or day follows the empty line that ends the data.
  if (record->message.empty()) return false;
  record->month = ReadNumberLine(file);
  record->day = ReadNumberLine(file);
  return true;
}

bool ReadReminders(rt::TextFile& file, ReminderBatch* batch, const MonthDaySet* wanted) {
  batch->size_ = ReadPlainRecords(file, wanted, batch->views_, ReminderBatch::kRoom);
  if (batch->size_ > 0) return true;
  ReminderRecord& other = batch->other_;
  if (!ReadReminder(file, &other)) return false;
  // The view points into other_, so the next fallback read into this batch overwrites its message.
  batch->views_[0] = {other.message.data(), uint32_t(other.message.size()), other.month,
                      other.day};
  batch->size_ = 1;
  return true;
}

void SkipRemindersNotOn(rt::TextFile& file, uint16_t month, uint16_t day) {
  const int32_t wanted[2] = {month, day};
  SkipPlainRecordsNotOn(file, wanted);
}
