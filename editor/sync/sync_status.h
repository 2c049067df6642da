// What the last sync left: each event last seen on both sides with the record it is tied
// to (the server's path, ETag and a hash of its text), the events that became no record
// (so that they are not fetched again while they stay as they are), each address book's
// cards with the dates they gave, and the tokens to ask for changes with. Kept under the
// state directory; while a sync writes to the server, each write is added to a log beside
// it, so that a sync cut short leaves a status that knows every write it made.
#ifndef EDITOR_SYNC_SYNC_STATUS_H_
#define EDITOR_SYNC_SYNC_STATUS_H_

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shared/reminder_file.h"

namespace editor {

struct SyncedEvent {
  std::string path;  // decoded
  std::string etag;
  std::string hash;  // of the text the server holds
  std::string uid;
  ReminderRecord record;
};

// An event on the server that is no record here, and why.
struct PassedEvent {
  std::string path, etag, uid;
  std::string why;   // "not yearly"
  std::string name;  // its summary (UTF-8), for the message
};

struct CardDate {
  ReminderRecord record;
  bool removed_here = false;  // stays removed until the card changes
};

struct SyncedCard {
  std::string path, etag, hash;
  std::vector<CardDate> dates;
};

struct BookStatus {
  std::string url;
  std::string token;
  bool report = true;  // the server has the sync-collection report
  std::vector<SyncedCard> cards;
};

struct SyncStatus {
  uint64_t generation = 0;  // counts the writes of the whole file; the log names its own
  std::string calendar;     // the address the status is of
  std::string token;
  bool report = true;
  std::vector<SyncedEvent> events;
  std::vector<PassedEvent> passed;
  std::vector<BookStatus> books;
};

std::string StatusText(const SyncStatus& status);
// nullopt when damaged: another format, a line it cannot read.
std::optional<SyncStatus> ReadStatusText(std::string_view text);

// The log's lines: its first names the status's generation; then each write to the server.
std::string LogStart(uint64_t generation);
std::string EventWritten(const SyncedEvent& event);  // created or replaced
std::string EventRemoved(std::string_view path);
// The writes of a log applied to the status it was started on; a log of another
// generation, or one that cannot be read, changes nothing. True when it changed something.
bool ApplyLog(std::string_view log, SyncStatus* status);

// The same changes made in memory.
void PutEvent(SyncStatus* status, SyncedEvent event);
void DropEvent(SyncStatus* status, std::string_view path);

// The status of the drive for that calendar (a status of another calendar is none), with
// its log applied; an empty one when there is none or it is damaged.
SyncStatus LoadStatus(const std::string& calendar, bool* from_log);
// Written whole (a new generation), then the log removed; "" or what failed.
std::string SaveStatus(SyncStatus* status);
// A status of another calendar than this one removed with its log; "" or what failed.
std::string ForgetStatusOfAnotherCalendar(const std::string& calendar);

// The hash kept of a server's text.
std::string ContentHash(std::string_view text);

}  // namespace editor

#endif  // EDITOR_SYNC_SYNC_STATUS_H_
