/*
 * Reads the drive's reminder records and applies a sync's removals and additions in one
 * replacement of the file. ChangeRecordsHere reads the file afresh after its lock check, so
 * records are found by content in the bytes as they are then, not by a position remembered from
 * ReadRecordsHere. LastCopies turns them into record numbers, TakeOutRecords cuts those from the
 * bytes in memory, and the additions are joined on as the file is written.
 */
#include "editor/sync/sync_here.h"

#include <algorithm>
#include <string>
#include <unordered_map>

#include "host/dos/dos.h"
#include "shared/reminder_file_changes.h"
#include "shared/reminder_file_records.h"
#include "shared/runtime.h"

namespace editor {
namespace {

// Month and day are plain numbers and come first, so a '/' inside the message cannot make two
// different records share a key.
std::string Key(int month, int day, std::string_view message) {
  return std::to_string(month) + "/" + std::to_string(day) + "/" + std::string(message);
}

// The numbers (from 1) of the last copies in bytes of the records to remove.
std::vector<size_t> LastCopies(std::string_view bytes, const std::vector<ReminderRecord>& remove) {
  std::unordered_map<std::string, int> wanted;
  for (const ReminderRecord& record : remove)
    ++wanted[Key(record.month, record.day, record.message)];
  std::vector<std::string> keys;
  ReminderScanner scanner(bytes);
  RecordInFile record;
  while (scanner.Next(&record)) keys.push_back(Key(record.month, record.day, record.message));
  if (scanner.error()) rt::RunError(scanner.error());
  std::vector<size_t> numbers;
  // Walks from the end so that the last copies go first: with copies at 2, 5 and 9 and two to
  // remove, it takes 9 and 5, sorted to 5, 9 below. A count left over belongs to records no longer
  // in the file.
  for (size_t i = keys.size(); i-- > 0;) {
    auto found = wanted.find(keys[i]);
    if (found == wanted.end() || found->second == 0) continue;
    --found->second;
    numbers.push_back(i + 1);
  }
  std::sort(numbers.begin(), numbers.end());
  return numbers;
}

}  // namespace

std::vector<ReminderRecord> ReadRecordsHere() {
  std::string bytes;
  const int error = ReadWholeReminderFile(&bytes);
  if (error && error != dos::kFileNotFound) rt::RunError(error);
  std::vector<ReminderRecord> records;
  ReminderScanner scanner(bytes);
  RecordInFile record;
  while (scanner.Next(&record))
    records.push_back({std::string(record.message), record.month, record.day});
  if (scanner.error()) rt::RunError(scanner.error());
  return records;
}

ChangeHere ChangeRecordsHere(const std::vector<ReminderRecord>& remove,
                             const std::vector<ReminderRecord>& add) {
  // The file is created only when there is something to add; for removals alone, a missing file
  // means the work is already done.
  if (!add.empty()) CreateReminderFileIfMissing();
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForChange(file);
  if (add.empty() && rt::IOResult() == dos::kFileNotFound) {
    rt::TakeIOResult();
    return ChangeHere::kDone;  // nothing left to take out
  }
  rt::IOCheck();
  if (!rt::LockHeld(file)) {
    rt::Close(file);
    return ChangeHere::kNoLock;
  }
  std::string bytes;
  if (int error = rt::ReadWholeFile(file, &bytes)) rt::RunError(error);
  const std::vector<size_t> numbers = LastCopies(bytes, remove);
  std::vector<std::pair<size_t, ReminderRecord>> removed;
  size_t missing = 0;
  // Without numbers the bytes stay as read and only the additions matter. A refusal returns before
  // ReplaceFile, so the file keeps its old content.
  if (!numbers.empty() && TakeOutRecords(&bytes, numbers, &removed, &missing) != Removal::kDone) {
    rt::Close(file);
    return ChangeHere::kWouldChange;
  }
  rt::ReplaceFile(file, WithRecordsAppended(bytes, add));
  rt::IOCheck();
  return ChangeHere::kDone;
}

}  // namespace editor
