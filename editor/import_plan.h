// Which of the reminders found in files to import are added to "data.dat": a reminder
// already there (same message, month and day) is not added again; from another data.dat,
// one is added while the file holds fewer copies of it than the other one.
#ifndef EDITOR_IMPORT_PLAN_H_
#define EDITOR_IMPORT_PLAN_H_

#include <string>
#include <unordered_map>
#include <vector>

#include "editor/found_dates.h"
#include "shared/reminder_file.h"

namespace editor {

struct ImportCount {
  int added = 0;
  int already_there = 0;
};

class ImportPlan {
 public:
  explicit ImportPlan(const std::vector<ReminderRecord>& present);
  // Takes the reminders of one file, in its order.
  ImportCount Take(const FoundDates& found);
  const std::vector<ReminderRecord>& additions() const { return additions_; }

 private:
  std::unordered_map<std::string, int> copies_;  // of each reminder, in the file and added
  std::vector<ReminderRecord> additions_;
};

// "NAME: 2 added, 1 already there, 1 skipped (not yearly)".
std::string ImportReport(const std::string& name, const ImportCount& count,
                         const FoundDates& found);

}  // namespace editor

#endif  // EDITOR_IMPORT_PLAN_H_
