/*
 * Creates, extends and reads the reminder file through the run time's text files. Writing goes
 * through one file object of this module, reading through a file the caller holds open. The bulk
 * functions work on the bytes already buffered and consume what they have dealt with, so they can
 * be mixed with ReadReminder on the same file.
 */
#include "shared/reminder_file.h"

namespace {

// Closed again by each function that opens it, so nothing stays open between calls.
rt::TextFile g_reminder_file;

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
  std::string bytes = rt::AppendsAtLineStart(g_reminder_file) ? "" : "\r\n";
  PutRecord(&bytes, message, month, day);
  rt::Write(g_reminder_file, bytes);
  rt::IOCheck();
  rt::Close(g_reminder_file);
  rt::IOCheck();
}

bool ReadReminder(rt::TextFile& file, ReminderRecord* record) {
  CheckedFile text(file);
  return ReadRecord(text, &record->message, &record->month, &record->day) == RecordRead::kRecord;
}

bool ReadReminders(rt::TextFile& file, ReminderBatch* batch, const MonthDaySet* wanted) {
  size_t kept = 0;
  rt::TakeBuffered(file, TakePlainRecords(rt::Buffered(file), wanted, batch->views_,
                                          ReminderBatch::kRoom, &kept));
  batch->size_ = kept;
  if (kept > 0) return true;
  // No plain record was kept, so one is read the general way, without looking at *wanted. Its view
  // points into the batch itself; a copied batch would still refer to the original's message.
  ReminderRecord& other = batch->other_;
  if (!ReadReminder(file, &other)) return false;
  batch->views_[0] = {other.message.data(), uint32_t(other.message.size()), other.month,
                      other.day};
  batch->size_ = 1;
  return true;
}

size_t SkipRemindersNotOn(rt::TextFile& file, uint16_t month, uint16_t day) {
  const int32_t wanted[2] = {month, day};
  size_t passed = 0;
  rt::TakeBuffered(file, PassPlainRecordsNotOn(rt::Buffered(file), wanted, &passed));
  // Zero does not mean the end of data, only that the next record needs ReadReminder.
  return passed;
}
