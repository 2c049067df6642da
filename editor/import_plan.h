// Which of the reminders found in files to import are added to "data.dat": a reminder
// already there (same message, month and day) is not added again; one that names its copy
// (the n-th of identical records in another data.dat, a copy daymedit's export wrote) is
// added while the file holds fewer copies of it than that.
#ifndef EDITOR_IMPORT_PLAN_H_
#define EDITOR_IMPORT_PLAN_H_

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "editor/found_dates.h"
#include "shared/reminder_file.h"

namespace editor {

struct ImportCount {
  int added = 0;
  int already_there = 0;
};

// Keeps views of the messages it is given, not copies: they must outlive it.
class ImportPlan {
 public:
  // A record data.dat holds.
  void Present(std::string_view message, int month, int day);
  // Takes the reminders of one file, in its order, marking those to add.
  ImportCount Take(FoundDates& found);

 private:
  struct Key {
    std::string_view message;
    int16_t month, day;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& key) const;
  };
  std::unordered_map<Key, int, KeyHash> copies_;  // of each reminder, in the file and added
};

// The reminders marked to add, moved out of what was found, in order.
void MoveAdditions(FoundDates& found, std::vector<ReminderRecord>* additions);

// "NAME: 2 added, 1 already there, 1 skipped (not yearly), 1 cut short".
std::string ImportReport(const std::string& name, const ImportCount& count,
                         const FoundDates& found);

}  // namespace editor

#endif  // EDITOR_IMPORT_PLAN_H_
