#include "shared/reminder_file_changes.h"

#include "host/dos/dos.h"
#include "shared/reminder_file_records.h"
#include "shared/runtime.h"

void CreateReminderFileIfMissing() {
  // Never cut: another writer may have made it and written to it since this one looked.
  uint16_t handle = 0;
  dos::Locking locking;
  if (int error = dos::OpenOrCreate(kReminderFileName, &handle, &locking)) rt::RunError(error);
  if (int error = dos::Close(handle)) rt::RunError(error);
}

void AddReminder(const std::string& message, int16_t month, int16_t day) {
  CreateReminderFileIfMissing();
  AppendReminder(message, month, day);
}

RemoveResult RemoveReminders(const std::vector<size_t>& numbers, bool dry_run,
                             std::vector<std::pair<size_t, ReminderRecord>>* removed,
                             size_t* missing) {
  // Opened for the change in a dry run too, so that it is refused as the change would
  // be: a missing file (2), a link (3), a read-only one (5).
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForChange(file);
  rt::IOCheck();
  if (!rt::LockHeld(file)) return RemoveResult::kNoLock;
  // Read straight into room for the whole file, not through the text buffer.
  std::string bytes;
  if (int error = rt::ReadWholeFile(file, &bytes)) rt::RunError(error);
  switch (TakeOutRecords(&bytes, numbers, removed, missing)) {
    case Removal::kDone:
      break;
    case Removal::kInvalidNumericFormat:
      rt::RunError(rt::kInvalidNumericFormat);
    case Removal::kNoSuchRecord:
      return RemoveResult::kNoSuchRecord;
    case Removal::kWouldChange:
      return RemoveResult::kWouldChange;
  }
  if (dry_run)
    rt::Close(file);
  else
    rt::ReplaceFile(file, bytes);
  rt::IOCheck();
  return RemoveResult::kRemoved;
}
