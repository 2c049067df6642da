/*
 * Builds the report as one string in a fixed order: the plan's lines for a dry run, the records
 * brought back, the counts, the skipped items. Four counts come from the caller; the number
 * skipped is the length of the plan's own list, so it agrees with the lines after it. Records go
 * through text.Convert and names from the server through ServerText.
 */
#include "editor/sync/sync_report.h"

#include "editor/sync/server_url.h"
#include "editor/sync/sync_login.h"

namespace editor {
namespace {

// "5/17 Mum's birthday"
std::string Named(const ReminderRecord& record, const plain::PlainText& text) {
  return std::to_string(record.month) + "/" + std::to_string(record.day) + " " +
         text.Convert(record.message);
}

void Lines(const char* what, const std::vector<ReminderRecord>& records,
           const plain::PlainText& text, std::string* out) {
  for (const ReminderRecord& record : records)
    *out += std::string(what) + Named(record, text) + "\n";
}

}  // namespace

std::string SyncReport(const SyncPlan& plan, const SyncCounts& counts, bool dry_run,
                       const plain::PlainText& text) {
  std::string out;
  if (dry_run) {
    for (const Push& push : plan.pushes) out += "would push: " + Named(push.record, text) + "\n";
    Lines("would pull: ", plan.add_here, text, &out);
    Lines("would remove here: ", plan.remove_here, text, &out);
    for (const Deletion& deletion : plan.deletions)
      out += "would remove there: " + Named(deletion.record, text) + "\n";
  }
  // A record brought back is also in add_here, so a dry run names it twice, as pulled and as
  // brought back.
  Lines(dry_run ? "would bring back (removed here, changed on the server): "
                : "brought back (removed here, changed on the server): ",
        plan.brought_back, text, &out);
  out += "pushed " + std::to_string(counts.pushed) + ", pulled " + std::to_string(counts.pulled) +
         ", removed here " + std::to_string(counts.removed_here) + ", removed there " +
         std::to_string(counts.removed_there) + ", skipped " + std::to_string(plan.skipped.size()) +
         "\n";
  for (const Skipped& skipped : plan.skipped) {
    out += "skipped: ";
    // Set for a record here that no event can be, as in "skipped: 2/30 c: no such date"; its path
    // is empty, so no parentheses follow.
    if (skipped.record) {
      out += Named(*skipped.record, text);
    } else {
      out += skipped.name.empty() ? "(no summary)" : ServerText(skipped.name);
    }
    if (!skipped.path.empty()) out += " (" + ServerText(LastSegment(skipped.path)) + ")";
    out += ": " + skipped.why + "\n";
  }
  return out;
}

}  // namespace editor
