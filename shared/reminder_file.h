// The reminder file "data.dat": three-line records (message, month, day), each line ended
// by CR LF, read until the first empty message line. This module (reminder_file*) is the one
// that knows the record format, which reminder_file_format defines; the run time's text
// files under it know nothing of reminders. Every step is followed by the I/O check, so a
// failure ends the program with its report.
#ifndef SHARED_REMINDER_FILE_H_
#define SHARED_REMINDER_FILE_H_

#include <cstdint>
#include <string>

#include "shared/reminder_file_format.h"
#include "shared/reminder_file_scan.h"
#include "shared/runtime.h"

constexpr const char* kReminderFileName = "data.dat";

// "data.dat" created empty, or an existing one cut to zero bytes.
void CreateReminderFile();
// One record appended to the existing "data.dat", which is closed again; a last line
// without its line end is ended first.
void AppendReminder(const std::string& message, int16_t month, int16_t day);
// The next record of a file the caller holds open for reading; false at the end of data.
bool ReadReminder(rt::TextFile& file, ReminderRecord* record);
// Records as ReadReminder reads them, many at a time: the plain ones where they stand in the
// file's buffer, another one in the batch's own storage. Valid until the file is read again.
class ReminderBatch {
 public:
  const PlainRecordView* begin() const { return views_; }
  const PlainRecordView* end() const { return views_ + size_; }

 private:
  friend bool ReadReminders(rt::TextFile& file, ReminderBatch* batch, const MonthDaySet* wanted);
  static constexpr size_t kRoom = 256;
  PlainRecordView views_[kRoom];
  size_t size_ = 0;
  ReminderRecord other_;
};
// The next records of a file the caller holds open for reading, in file order; a record
// whose month and day are not in *wanted may be left out, so the caller still tells them
// (wanted null: none is). False at the end of data, with no record.
bool ReadReminders(rt::TextFile& file, ReminderBatch* batch, const MonthDaySet* wanted = nullptr);
// Passes over the records ahead whose month and day are not (month, day), as ReadReminder
// would read them but without copying their messages; stops before a record it cannot
// tell so cheaply (the end of the buffer, the end of data, anything but plain lines). How
// many it passed over.
size_t SkipRemindersNotOn(rt::TextFile& file, uint16_t month, uint16_t day);

#endif  // SHARED_REMINDER_FILE_H_
