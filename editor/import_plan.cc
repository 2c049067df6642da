/*
 * Decides which found reminders are new by counting copies under a text key. The constructor
 * counts what the file holds, and Take raises the same counts as it adds, so later sources are
 * judged against earlier ones too.
 */
#include "editor/import_plan.h"

namespace editor {
namespace {

std::string Key(const ReminderRecord& record) {
  // The message goes last because it may hold slashes itself; the numbers hold none, so different
  // reminders cannot share a key.
  return std::to_string(record.month) + "/" + std::to_string(record.day) + "/" + record.message;
}

}  // namespace

ImportPlan::ImportPlan(const std::vector<ReminderRecord>& present) {
  for (const ReminderRecord& record : present) ++copies_[Key(record)];
}

ImportCount ImportPlan::Take(const FoundDates& found) {
  ImportCount count;
  std::unordered_map<std::string, int> in_source;
  for (const ReminderRecord& record : found.records) {
    const std::string key = Key(record);
    // In a merge the n-th copy in the source wants n copies in the file: with one present, three
    // in the source count as already there, added, added.
    const int wanted = found.merge ? ++in_source[key] : 1;
    int& copies = copies_[key];
    if (copies >= wanted) {
      ++count.already_there;
      continue;
    }
    ++copies;
    ++count.added;
    additions_.push_back(record);
  }
  return count;
}

std::string ImportReport(const std::string& name, const ImportCount& count,
                         const FoundDates& found) {
  std::string line = name + ": " + std::to_string(count.added) + " added, " +
                     std::to_string(count.already_there) + " already there";
  for (size_t kind = 0; kind < kSkipKinds; ++kind)
    if (found.skipped[kind])
      line +=
          ", " + std::to_string(found.skipped[kind]) + " skipped (" + SkipReason(Skip(kind)) + ")";
  return line + "\n";
}

}  // namespace editor
