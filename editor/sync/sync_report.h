// What a sync prints: in a dry run a line for each thing it would do, after a sync a line
// for each record brought back; then the summary line "pushed N, pulled N, removed here N,
// removed there N, skipped N" and a line for each item skipped, naming it and why.
#ifndef EDITOR_SYNC_SYNC_REPORT_H_
#define EDITOR_SYNC_SYNC_REPORT_H_

#include <string>

#include "editor/sync/sync_plan.h"
#include "shared/plain_text.h"

namespace editor {

struct SyncCounts {
  size_t pushed = 0, pulled = 0, removed_here = 0, removed_there = 0;
};

std::string SyncReport(const SyncPlan& plan, const SyncCounts& counts, bool dry_run,
                       const plain::PlainText& text);

}  // namespace editor

#endif  // EDITOR_SYNC_SYNC_REPORT_H_
