// Another data.dat merged into data.dat, both any bytes: what the merge takes is what add
// would take, each record of the other file is one entry, and the file written holds data.dat's
// records, then the ones added, so that each record the other file holds (and add takes)
// is there as many times as the more of the two files holds it.
//
// Input: the length of data.dat's bytes (two bytes), data.dat's bytes, the other file.
#include <algorithm>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "editor/import_plan.h"
#include "editor/import_reminder_file.h"
#include "fuzz/fuzz_found.h"
#include "shared/reminder_file_records.h"

namespace {

using Key = std::tuple<std::string, int, int>;

// The records of the bytes; false when a number in them is none.
bool Records(std::string_view bytes, std::vector<Key>* records) {
  ReminderScanner scanner(bytes);
  RecordInFile record;
  while (scanner.Next(&record))
    records->emplace_back(std::string(record.message), record.month, record.day);
  return scanner.error() == 0;
}

// Whether a record appended to the bytes reads back as itself after the records they
// hold. Not where the file ends inside a record (the record appended joins it) or a Ctrl-Z
// further back than 128 bytes hides it: import appends as the menu does.
bool AppendsCleanly(std::string_view bytes) {
  std::vector<Key> before, after;
  if (!Records(bytes, &before)) return false;
  const std::vector<ReminderRecord> probe = {{"probe", 1, 1}};
  if (!Records(WithRecordsAppended(bytes, probe), &after)) return false;
  before.emplace_back("probe", 1, 1);
  return after == before;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data + 2), size - 2);
  const size_t split = std::min(input.size(), size_t(data[0] | data[1] << 8));
  const std::string_view present = input.substr(0, split), other = input.substr(split);
  std::vector<Key> before, in_other;
  editor::FoundDates found;
  if (!AppendsCleanly(present) || !Records(present, &before) ||
      !editor::ReadReminderFileDates(other, &found))
    return 0;
  CheckAddable("merge", found);
  Records(other, &in_other);
  if (found.Entries() != int(in_other.size())) FoundFail("merge", "a record not counted once");
  std::map<Key, int> wanted;  // of each record the merge takes, the most either file holds
  for (const editor::FoundReminder& r : found.reminders)
    ++wanted[{r.record.message, r.record.month, r.record.day}];
  for (const Key& key : before)
    if (wanted.count(key)) wanted[key] = std::max(wanted[key], int(std::count(before.begin(), before.end(), key)));

  editor::ImportPlan plan;
  for (const auto& [message, month, day] : before) plan.Present(message, month, day);
  const editor::ImportCount count = plan.Take(found);
  if (count.added + count.already_there != int(found.reminders.size()))
    FoundFail("merge", "a reminder neither added nor already there");
  std::vector<ReminderRecord> additions;
  editor::MoveAdditions(found, &additions);
  std::vector<Key> after;
  if (!Records(WithRecordsAppended(present, additions), &after)) FoundFail("merge", "unreadable");
  if (after.size() < before.size() || !std::equal(before.begin(), before.end(), after.begin()))
    FoundFail("merge", "data.dat's records not kept in front");
  for (const auto& [key, most] : wanted)
    if (std::count(after.begin(), after.end(), key) != most)
      FoundFail("merge", "a record not there as often as the more of the two files holds it");
  return 0;
}
