// The server's side of a sync: what changed in the calendar and the address books since
// the status, fetched and read; and the plan's writes made there, each one logged as soon
// as the server has taken it.
#ifndef EDITOR_SYNC_SYNC_SERVER_H_
#define EDITOR_SYNC_SYNC_SERVER_H_

#include <string>
#include <vector>

#include "editor/ical_dates.h"
#include "editor/sync/dav_client.h"
#include "editor/sync/sync_config.h"
#include "editor/sync/sync_plan.h"
#include "host/dos/log_file.h"

namespace editor {

class SyncServer {
 public:
  SyncServer(DavClient* dav, const SyncConfig& config, Today today)
      : dav_(dav), config_(config), today_(today) {}

  // The calendar's members new or changed since the status, and those gone; "" or what
  // failed.
  std::string ReadCalendar(const ServerUrl& calendar, const SyncStatus& status,
                           CalendarChanges* changes);
  std::string ReadBook(const ServerUrl& book, const SyncStatus& status, BookChanges* changes);

  // The plan's deletions and pushes made; each one the server takes is put into *status
  // and written to the log (started at the first); one refused by a precondition is added
  // to *conflicts. "" or what failed.
  std::string Write(const ServerUrl& calendar, const SyncPlan& plan, SyncStatus* status,
                    dos::LogFile* log, std::vector<Skipped>* conflicts);
  // After writes: the token to keep, from the changes since the one read with (read_token).
  // Those must be the writes and nothing else, for the status to know the calendar as that
  // token leaves it; otherwise none is kept, and the next sync lists the calendar whole.
  std::string Settle(const ServerUrl& calendar, const std::string& read_token,
                     const SyncStatus& status, std::string* token);
  // The writes that were made, to apply to the plan's status.
  const std::vector<SyncedEvent>& pushed() const { return pushed_; }
  const std::vector<std::string>& deleted() const { return deleted_; }
  bool wrote() const { return !all_pushed_.empty() || !all_deleted_.empty(); }

 private:
  std::string Logged(dos::LogFile* log, const SyncStatus& status, const std::string& line);

  DavClient* dav_;
  const SyncConfig& config_;
  Today today_;
  bool log_started_ = false;
  std::vector<SyncedEvent> pushed_, all_pushed_;  // in the last Write, in every one
  std::vector<std::string> deleted_, all_deleted_;
};

}  // namespace editor

#endif  // EDITOR_SYNC_SYNC_SERVER_H_
