/*
 * Compares the server's collections with the saved status, and carries out a plan's writes there.
 * ReadCalendar and ReadBook work alike: the listing is checked against the known ETags, the paths
 * that differ are fetched, and known paths that did not come back join the removed ones. Write
 * puts what the server accepted into the status, the log and two pairs of lists, one pair for the
 * last call and one for all calls. Settle compares the all-calls pair with the server's later
 * changes, so it has to run after the writes.
 */
#include "editor/sync/sync_server.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "editor/sync/sync_items.h"
#include "editor/sync/sync_status.h"

namespace editor {
namespace {

// Of the members listed, the paths to fetch: new ones and those whose ETag is not the
// known one. Where the listing is whole, the known paths it lacks are gone.
std::vector<std::string> ToFetch(const MemberChanges& listed,
                                 const std::unordered_map<std::string, std::string>& known,
                                 std::vector<std::string>* removed) {
  std::vector<std::string> paths;
  std::unordered_set<std::string> present;
  for (const Member& member : listed.changed) {
    // Unchanged members are noted too, or a whole listing would make them look removed below.
    present.insert(member.path);
    const auto etag = known.find(member.path);
    // Without an ETag in the listing nothing shows that the member is unchanged, so it is fetched
    // again. With "1" known, a listed "1" is skipped and a listed "2" is fetched.
    if (etag == known.end() || member.etag.empty() || etag->second != member.etag)
      paths.push_back(member.path);
  }
  *removed = listed.removed;
  // A listing that is not whole names changes alone, so a known path missing from it says nothing.
  // With a and b known and a whole listing of a, b is removed.
  if (listed.whole)
    for (const auto& [path, etag] : known)
      if (!present.count(path)) removed->push_back(path);
  // The order must not hang on that of the server or of the hash map. GoneSince appends to the
  // removed paths later, so the final list is not sorted as a whole.
  std::sort(paths.begin(), paths.end());
  std::sort(removed->begin(), removed->end());
  return paths;
}

// Paths asked for that the multiget did not give are gone since the listing.
void GoneSince(const std::vector<std::string>& asked, const std::vector<MemberContent>& got,
               const std::unordered_map<std::string, std::string>& known,
               std::vector<std::string>* removed) {
  std::unordered_set<std::string> fetched;
  for (const MemberContent& member : got) fetched.insert(member.path);
  // A path that was listed and vanished before the fetch counts as removed only if the status knew
  // it; otherwise there is nothing on this side to undo.
  for (const std::string& path : asked)
    if (!fetched.count(path) && known.count(path)) removed->push_back(path);
}

}  // namespace

std::string SyncServer::ReadCalendar(const ServerUrl& calendar, const SyncStatus& status,
                                     CalendarChanges* changes) {
  *changes = CalendarChanges();
  MemberChanges listed;
  if (std::string failed =
          dav_->Changes(calendar, CollectionKind::kCalendar, status.token, status.report, &listed);
      !failed.empty())
    return failed;
  std::unordered_map<std::string, std::string> known;
  // Passed events count as known as well: unchanged ones are not fetched again, and ones gone from
  // the server are reported as removed.
  for (const SyncedEvent& event : status.events) known[event.path] = event.etag;
  for (const PassedEvent& event : status.passed) known[event.path] = event.etag;
  const std::vector<std::string> paths = ToFetch(listed, known, &changes->removed);
  std::vector<MemberContent> contents;
  if (!paths.empty()) {
    // A failure here leaves *changes with its removed paths but no token, so the caller has to go
    // by the returned string.
    if (std::string failed = dav_->Fetch(calendar, CollectionKind::kCalendar, paths, &contents);
        !failed.empty())
      return failed;
  }
  GoneSince(paths, contents, known, &changes->removed);
  for (const MemberContent& member : contents)
    changes->fetched.push_back(ReadServerEvent(member, config_.yearly, today_));
  std::sort(changes->fetched.begin(), changes->fetched.end(),
            [](const ServerEvent& a, const ServerEvent& b) { return a.path < b.path; });
  // The token belongs to the listing, which came before the fetch, so a member changed between the
  // two still counts as changed after the token.
  changes->token = listed.token;
  changes->report = !listed.no_report;
  return "";
}

std::string SyncServer::ReadBook(const ServerUrl& book, const SyncStatus& status,
                                 BookChanges* changes) {
  *changes = BookChanges();
  changes->url = book.Text();
  const BookStatus* known_book = nullptr;
  // A book is found by the exact text of its address. One the status lacks is asked for with an
  // empty token and has no known ETags, so all its listed members are fetched.
  for (const BookStatus& candidate : status.books)
    if (candidate.url == changes->url) known_book = &candidate;
  MemberChanges listed;
  if (std::string failed =
          dav_->Changes(book, CollectionKind::kAddressBook, known_book ? known_book->token : "",
                        known_book ? known_book->report : true, &listed);
      !failed.empty())
    return failed;
  std::unordered_map<std::string, std::string> known;
  if (known_book)
    for (const SyncedCard& card : known_book->cards) known[card.path] = card.etag;
  const std::vector<std::string> paths = ToFetch(listed, known, &changes->removed);
  std::vector<MemberContent> contents;
  if (!paths.empty()) {
    if (std::string failed = dav_->Fetch(book, CollectionKind::kAddressBook, paths, &contents);
        !failed.empty())
      return failed;
  }
  GoneSince(paths, contents, known, &changes->removed);
  for (const MemberContent& member : contents) changes->fetched.push_back(ReadServerCard(member));
  std::sort(changes->fetched.begin(), changes->fetched.end(),
            [](const ServerCard& a, const ServerCard& b) { return a.path < b.path; });
  changes->token = listed.token;
  changes->report = !listed.no_report;
  return "";
}

std::string SyncServer::Settle(const ServerUrl& calendar, const std::string& read_token,
                               const SyncStatus& status, std::string* token) {
  // Cleared first, so each early return means that no token is kept. The returned "" tells only
  // that no request failed; the caller has to look at *token.
  token->clear();
  if (read_token.empty() || !status.report) return "";
  MemberChanges since;
  if (std::string failed =
          dav_->Changes(calendar, CollectionKind::kCalendar, read_token, true, &since);
      !failed.empty())
    return failed;
  // A whole listing does not tell which members changed since the read, so the writes cannot be
  // matched against it.
  if (since.whole) return "";
  std::unordered_map<std::string, std::string> written;  // path -> ETag; "" for a deletion
  // Deletions are entered last, so a path both pushed and deleted stands as a deletion. A push for
  // which the server gave no ETag also has "" here, and its echo among the changed members then
  // ends without a token.
  for (const SyncedEvent& event : all_pushed_) written[event.path] = event.etag;
  for (const std::string& path : all_deleted_) written[path] = "";
  size_t echoes = 0;
  for (const Member& member : since.changed) {
    const auto mine = written.find(member.path);
    if (mine == written.end() || mine->second.empty() ||
        (!member.etag.empty() && member.etag != mine->second))
      return "";  // another client's change
    ++echoes;
  }
  for (const std::string& path : since.removed) {
    const auto mine = written.find(path);
    if (mine == written.end() || !mine->second.empty()) return "";
    ++echoes;
  }
  // Each written path has to come back. After two pushes and one deletion, three echoes keep the
  // token; with two, one write is missing from the answer and no token is kept.
  if (echoes == written.size()) *token = since.token;
  return "";
}

std::string SyncServer::Logged(dos::LogFile* log, const SyncStatus& status,
                               const std::string& line) {
  // The start line names the generation the writes belong to, which ApplyLog compares with the
  // status. The flag is set only once Start has succeeded, so no line is appended to a log without
  // its start.
  if (!log_started_) {
    if (std::string failed = log->Start(LogStart(status.generation)); !failed.empty())
      return failed;
    log_started_ = true;
  }
  return log->Append(line);
}

std::string SyncServer::Write(const ServerUrl& calendar, const SyncPlan& plan, SyncStatus* status,
                              dos::LogFile* log, std::vector<Skipped>* conflicts) {
  // These two cover this call alone, while the all_ lists go on growing for Settle and wrote().
  pushed_.clear();
  deleted_.clear();
  for (const Deletion& deletion : plan.deletions) {
    WriteResult result = WriteResult::kDone;
    if (std::string failed = dav_->Delete(calendar.At(deletion.path), deletion.etag, &result);
        !failed.empty())
      return failed;
    // A refused deletion leaves the event in the status and out of the log, and the rest of the
    // plan goes on. A failed request, in contrast, ends the whole call.
    if (result == WriteResult::kConflict) {
      conflicts->push_back(
          {"", deletion.path, "changed on the server during the sync", deletion.record});
      continue;
    }
    // The status and the lists are brought up to date before the log is written, so they know the
    // deletion even when logging fails.
    DropEvent(status, deletion.path);
    deleted_.push_back(deletion.path);
    all_deleted_.push_back(deletion.path);
    if (std::string failed = Logged(log, *status, EventRemoved(deletion.path)); !failed.empty())
      return failed;
  }
  for (const Push& push : plan.pushes) {
    // The text is made once, so the hash kept below is of the very bytes that were sent.
    const std::string text = EventText(push.record, push.uid, config_.leap_day);
    WriteResult result = WriteResult::kDone;
    std::string etag;
    if (std::string failed = dav_->Put(calendar.At(push.path), "", text, &result, &etag);
        !failed.empty())
      return failed;
    if (result != WriteResult::kDone) {
      conflicts->push_back(
          {"", push.path, "an event of the server stands in its place", push.record});
      continue;
    }
    SyncedEvent event = {push.path, etag, ContentHash(text), push.uid, push.record};
    status->events.push_back(event);  // at a path no event had: the server took it as new
    pushed_.push_back(event);
    all_pushed_.push_back(event);
    if (std::string failed = Logged(log, *status, EventWritten(event)); !failed.empty())
      return failed;
  }
  return "";
}

}  // namespace editor
