// The three-way plan of a sync: what data.dat holds, what the status says both sides held
// at the last sync, and what changed on the server since, in; what to write there and
// here, and the status once data.dat is in place, out. Nothing here touches a file or the
// network.
//
// A record is one event. An item the status lacks is new on its side and is copied
// across; one gone from a side and unchanged on the other is removed there; one gone here
// but changed on the server comes back here; one changed on the server takes the old
// record's place. New on both sides with the same UID, or as the same record, is one item.
// Records here are told apart by message, date and which copy they are: of the status's
// items for one record, the first as many as data.dat has copies are here, the rest gone.
#ifndef EDITOR_SYNC_SYNC_PLAN_H_
#define EDITOR_SYNC_SYNC_PLAN_H_

#include <optional>
#include <string>
#include <vector>

#include "editor/sync/sync_status.h"
#include "shared/reminder_file.h"

namespace editor {

// A calendar member new or changed since the last sync, fetched and read.
struct ServerEvent {
  std::string path, etag, hash, uid;
  std::optional<ReminderRecord> record;  // what it is here, or none
  std::string why;                       // none: why not ("not yearly")
  std::string name;                      // its summary (UTF-8)
  bool overrides = false;                // it holds changed occurrences, which stay there
};

struct CalendarChanges {
  std::vector<ServerEvent> fetched;
  std::vector<std::string> removed;  // paths
  std::string token;                 // to keep once the changes are taken
  bool report = true;
};

struct ServerCard {
  std::string path, etag, hash;
  std::vector<ReminderRecord> records;
};

struct BookChanges {
  std::string url;
  std::vector<ServerCard> fetched;
  std::vector<std::string> removed;
  std::string token;
  bool report = true;
};

struct Push {
  ReminderRecord record;
  std::string uid, path;
};

struct Deletion {
  std::string path, etag;
  ReminderRecord record;
};

// An event left on the server as it is, or a record here that no event can be.
struct Skipped {
  std::string name, path;  // the event's summary (UTF-8) and path
  std::string why;
  std::optional<ReminderRecord> record;  // the record here instead
};

struct SyncPlan {
  std::vector<Push> pushes;
  std::vector<Deletion> deletions;
  std::vector<ReminderRecord> add_here;
  std::vector<ReminderRecord> remove_here;
  std::vector<ReminderRecord> brought_back;  // removed here, changed there: added again
  std::vector<Skipped> skipped;
  // The status once data.dat is changed as planned, before any write to the server: each
  // push is added (PutEvent) and each deletion dropped (DropEvent) as it is made.
  SyncStatus status;
  std::string refused;  // why the sync may not go on (a side became empty), or empty
};

struct PlanInput {
  const std::vector<ReminderRecord>* here;
  const SyncStatus* status;
  const CalendarChanges* calendar;
  const std::vector<BookChanges>* books;  // one for each address book in the configuration
  std::string collection_path;            // where new events go
  bool force = false;
};

SyncPlan PlanSync(const PlanInput& input);

}  // namespace editor

#endif  // EDITOR_SYNC_SYNC_PLAN_H_
