/*
 * Decides which found reminders data.dat still lacks by counting copies of identical records.
 * Present must have seen every record of data.dat before Take runs. Take also counts what it adds,
 * so a reminder in two imported files is not added twice. MoveAdditions moves messages away that
 * the plan may hold views of, so it comes after the last Take.
 */
#include "editor/import_plan.h"

#include <functional>

namespace editor {

size_t ImportPlan::KeyHash::operator()(const Key& key) const {
  return std::hash<std::string_view>()(key.message) ^
         (size_t(uint16_t(key.month)) << 16 | uint16_t(key.day)) * 0x9E3779B97F4A7C15u;
}

void ImportPlan::Present(std::string_view message, int month, int day) {
  ++copies_[{message, int16_t(month), int16_t(day)}];
}

ImportCount ImportPlan::Take(FoundDates& found) {
  ImportCount count;
  for (FoundReminder& reminder : found.reminders) {
    const ReminderRecord& record = reminder.record;
    // Copies count from 0, so copy 2 wants three in data.dat. With one there, copies 0, 1 and 2
    // give one already there and two added.
    const int wanted = reminder.copy == FoundReminder::kAnyCopy ? 1 : reminder.copy + 1;
    // A record not seen before starts at zero here.
    int& copies = copies_[{record.message, record.month, record.day}];
    reminder.added = copies < wanted;
    if (!reminder.added) {
      ++count.already_there;
      continue;
    }
    ++copies;
    ++count.added;
  }
  return count;
}

void MoveAdditions(FoundDates& found, std::vector<ReminderRecord>* additions) {
  for (FoundReminder& reminder : found.reminders)
    if (reminder.added) additions->push_back(std::move(reminder.record));
  // The skip counters stay, but the reminders and their memory are gone.
  found.reminders.clear();
  found.reminders.shrink_to_fit();
}

std::string ImportReport(const std::string& name, const ImportCount& count,
                         const FoundDates& found) {
  std::string line = name + ": " + std::to_string(count.added) + " added, " +
                     std::to_string(count.already_there) + " already there";
  for (size_t kind = 0; kind < kSkipKinds; ++kind)
    if (found.skipped[kind])
      line +=
          ", " + std::to_string(found.skipped[kind]) + " skipped (" + SkipReason(Skip(kind)) + ")";
  if (found.cut_short) line += ", " + std::to_string(found.cut_short) + " cut short";
  if (found.unended) line += ", the file ends before the end of its calendar";
  return line + "\n";
}

}  // namespace editor
