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

namespace {

// Opened for the change in a dry run too, so that it is refused as the change would be: a
// missing file (2), a link (3), a read-only one (5). Only a dry run reads a
// write-protected drive (150), where it cannot take the lock and writes nothing anyway.
// False when the lock is wanted and the file system has none.
bool OpenForRemoval(rt::TextFile& file, bool dry_run) {
  rt::BindName(file, kReminderFileName);
  rt::OpenForChange(file);
  if (dry_run && rt::IOResult() == dos::kWriteProtected) {
    rt::TakeIOResult();
    rt::OpenForReading(file);
    rt::IOCheck();
    return true;
  }
  rt::IOCheck();
  return rt::LockHeld(file);
}

}  // namespace

RemoveResult RemoveReminders(const std::vector<size_t>& numbers, bool dry_run,
                             RemovedRecords* removed, size_t* missing,
                             void (*shown)(const RemovedRecords& removed)) {
  rt::TextFile file;
  if (!OpenForRemoval(file, dry_run)) return RemoveResult::kNoLock;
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
  shown(*removed);
  if (dry_run)
    rt::Close(file);
  else
    rt::ReplaceFile(file, bytes);
  rt::IOCheck();
  return RemoveResult::kRemoved;
}
