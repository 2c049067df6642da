// The command line of daymedit sync, which daymedit lists and hands to its sync helper: a
// sync ([--dry-run] [--force]) or its setting up (--setup URL and what goes with it).
#ifndef EDITOR_SYNC_SYNC_SYNTAX_H_
#define EDITOR_SYNC_SYNC_SYNTAX_H_

#include <string>
#include <vector>

#include "shared/calendar.h"
#include "shared/command_line.h"

namespace editor {

const cmdline::Syntax& SyncSyntax();
inline constexpr const char* kSyncSummary = "sync with a calendar server";

struct SyncOptions {
  bool setup = false;
  std::string url;
  std::string user;
  std::string password_command;
  std::vector<std::string> address_books;
  std::string ca_file;
  bool yearly = false;
  LeapDay leap_day = LeapDay::kNowhere;
  bool dry_run = false;
  bool force = false;
};

// The options of a command line read by SyncSyntax; "" or the usage error's reason.
std::string TakeSyncOptions(const cmdline::CommandLine& line, SyncOptions* options);

}  // namespace editor

#endif  // EDITOR_SYNC_SYNC_SYNTAX_H_
