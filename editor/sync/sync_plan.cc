/*
 * Plans a sync by counting copies: equal records in data.dat form a pool, and the status's items,
 * the server's new events and the address books' cards claim copies from it in turn. What is still
 * unclaimed at the end is new here and becomes a push. Because the steps draw on one shared count,
 * their order decides who gets a copy; pushing any earlier would send records that already have an
 * event.
 */
#include "editor/sync/sync_plan.h"

#include <algorithm>
#include <map>
#include <set>
#include <unordered_map>

#include "editor/calendar_uid.h"
#include "shared/calendar.h"

namespace editor {
namespace {

constexpr const char* kOverride = "a recurrence override";

// The message comes last because it may hold a slash itself: month and day are plain numbers, so
// 5/17 with "a/b" gives "5/17/a/b", and no different record gives that key.
std::string Key(const ReminderRecord& record) {
  return std::to_string(record.month) + "/" + std::to_string(record.day) + "/" + record.message;
}

bool Same(const ReminderRecord& a, const ReminderRecord& b) {
  return a.month == b.month && a.day == b.day && a.message == b.message;
}

// Good for one Run: the claims are used up and plan_ is moved out. The input must outlive the
// planner and stay unchanged, since in_ refers to it and fetched_ points into its events.
class Planner {
 public:
  explicit Planner(const PlanInput& input) : in_(input) {
    for (const ReminderRecord& record : *in_.here) ++here_[Key(record)];
    plan_.status = *in_.status;
    // The copy above carries over the status's other fields; these two lists are refilled by the
    // Take steps. A refused plan leaves with both still empty, so its status is not one to save.
    plan_.status.events.clear();
    plan_.status.passed.clear();
    plan_.status.token = in_.calendar->token;
    plan_.status.report = in_.calendar->report;
    for (const ServerEvent& event : in_.calendar->fetched) fetched_[event.path] = &event;
    removed_.insert(in_.calendar->removed.begin(), in_.calendar->removed.end());
    for (const SyncedEvent& event : in_.status->events) synced_.insert(event.path);
    for (const PassedEvent& event : in_.status->passed) passed_.insert(event.path);
  }

  SyncPlan Run() {
    ClaimStatus();
    if (Refused()) return std::move(plan_);
    TakeStatusEvents();
    TakePassed();
    TakeNewEvents();
    TakeBooks();
    TakeNewHere();
    return std::move(plan_);
  }

 private:
  // The status's next claim on a copy of the record: true when data.dat has that copy.
  bool Claim(const ReminderRecord& record) {
    const std::string key = Key(record);
    // Counts the claim even when it fails. With one copy here, the first claim sees 0 < 1 and
    // holds; the second sees 1 < 1 and fails, leaving claimed_ at 2.
    return claimed_[key]++ < here_[key];
  }
  // Failed claims can take claimed_ past here_, so one copy with two claims gives 0, not -1.
  int Unclaimed(const std::string& key) { return std::max(0, here_[key] - claimed_[key]); }

  // An emptied side must not empty the other: where one side holds nothing while the
  // status ties records to events, and the sync would remove them on the other.
  bool Refused() {
    if (in_.force) return false;
    bool would_remove_there = false, would_remove_here = false;
    for (size_t i = 0; i < in_.status->events.size(); ++i) {
      would_remove_there = would_remove_there || !removed_.count(in_.status->events[i].path);
      would_remove_here = would_remove_here || event_here_[i];
    }
    if (in_.here->empty() && would_remove_there) {
      plan_.refused =
          "data.dat holds no reminder, but the calendar holds those of the last sync: a sync "
          "now would remove them all there (daymedit sync --force does)";
      return true;
    }
    // Counts what the calendar still holds: two synced events and one passed over, one of them
    // removed and one event new, make 2 + 1 - 1 + 1 = 3. Only paths counted in the sum are
    // subtracted, so left cannot wrap below zero.
    size_t left = synced_.size() + passed_.size();
    for (const std::string& path : removed_) left -= synced_.count(path) + passed_.count(path);
    for (const ServerEvent& event : in_.calendar->fetched)
      if (!synced_.count(event.path) && !passed_.count(event.path)) ++left;
    if (left > 0 || !would_remove_here) return false;
    plan_.refused =
        "the calendar holds no event, but it held those of the last sync: a sync now would "
        "remove them all here (daymedit sync --force does)";
    return true;
  }

  // Events claim before card dates, so an event gets the copy when both hold the same record and
  // data.dat has one. A date marked removed_here makes no claim, which leaves the same record
  // typed in again later unclaimed.
  void ClaimStatus() {
    for (const SyncedEvent& event : in_.status->events) event_here_.push_back(Claim(event.record));
    for (const BookStatus& book : in_.status->books) {
      date_here_.emplace_back();
      for (const SyncedCard& card : book.cards) {
        date_here_.back().emplace_back();
        for (const CardDate& date : card.dates)
          date_here_.back().back().push_back(!date.removed_here && Claim(date.record));
      }
    }
  }

  void Pass(const ServerEvent& event) {
    plan_.status.passed.push_back({event.path, event.etag, event.uid, event.why, event.name});
    plan_.skipped.push_back({event.name, event.path, event.why, {}});
  }

  void Pull(const ServerEvent& event) {
    plan_.add_here.push_back(*event.record);
    Tie(event);
  }

  void Tie(const ServerEvent& event) {
    plan_.status.events.push_back({event.path, event.etag, event.hash, event.uid, *event.record});
    if (event.overrides) plan_.skipped.push_back({event.name, event.path, kOverride, {}});
  }

  void TakeStatusEvents() {
    for (size_t i = 0; i < in_.status->events.size(); ++i) {
      const SyncedEvent& event = in_.status->events[i];
      const bool here = event_here_[i];
      const auto changed = fetched_.find(event.path);
      if (removed_.count(event.path)) {
        if (here) plan_.remove_here.push_back(event.record);
      } else if (changed == fetched_.end()) {
        // The entry stays even when its deletion is planned, so a deletion that is not carried out
        // is planned again from it next time.
        plan_.status.events.push_back(event);
        if (!here) plan_.deletions.push_back({event.path, event.etag, event.record});
      } else if (const ServerEvent& now = *changed->second;
                 now.hash == event.hash || (now.record && Same(*now.record, event.record))) {
        // Fetched, yet the record is the same: only the server's side of the entry is renewed, and
        // a deletion then carries the ETag just read.
        SyncedEvent kept = event;
        kept.etag = now.etag;
        kept.hash = now.hash;
        kept.uid = now.uid;
        plan_.status.events.push_back(kept);
        if (!here) plan_.deletions.push_back({kept.path, kept.etag, kept.record});
      } else {
        // Changed there: the old record goes, the new one comes (back, when it was gone).
        if (here) plan_.remove_here.push_back(event.record);
        if (!now.record) {
          Pass(now);
          continue;
        }
        Pull(now);
        if (!here) plan_.brought_back.push_back(*now.record);
      }
    }
  }

  // A passed event that was fetched again is left out, because TakeNewEvents judges it afresh and
  // it would otherwise be listed twice.
  void TakePassed() {
    for (const PassedEvent& event : in_.status->passed)
      if (!removed_.count(event.path) && !fetched_.count(event.path))
        plan_.status.passed.push_back(event);
  }

  // The UIDs the unclaimed copies here would be pushed with, each for its record's key.
  std::unordered_map<std::string, std::string> UidsOfNewHere() {
    // Leaves out the UIDs of the fetched events, unlike TakeNewHere, because a match with one of
    // them is what TakeNew looks for.
    std::set<std::string> used;
    for (const SyncedEvent& event : in_.status->events) used.insert(event.uid);
    for (const PassedEvent& event : in_.status->passed) used.insert(event.uid);
    std::unordered_map<std::string, std::string> keys;
    std::set<std::string> done;
    for (const ReminderRecord& record : *in_.here) {
      const std::string key = Key(record);
      if (!done.insert(key).second) continue;
      // UIDs the status already uses are passed over without counting down left. With two copies
      // here, one tied under copy 0, left is 1: copy 0 is skipped and the UID of copy 1 is stored.
      for (int copy = 0, left = Unclaimed(key); left > 0; ++copy) {
        std::string uid = ExportUid(record, copy);
        if (used.count(uid)) continue;
        keys[uid] = key;
        --left;
      }
    }
    return keys;
  }

  // A record here that the status does not tie to an event, taken by an event new there.
  const ReminderRecord* UnclaimedRecord(const std::string& key) {
    for (const ReminderRecord& record : *in_.here)
      if (Key(record) == key) return &record;
    return nullptr;
  }

  void TakeNewEvents() {
    // Built once, before these events claim anything, so an entry can be out of date by the time
    // it is found; TakeNew asks Unclaimed again for that reason.
    const std::unordered_map<std::string, std::string> uids = UidsOfNewHere();
    for (const ServerEvent& event : in_.calendar->fetched)
      if (!synced_.count(event.path)) TakeNew(event, uids);  // new, or passed before
  }

  void TakeNew(const ServerEvent& event, const std::unordered_map<std::string, std::string>& uids) {
    if (!event.record) return Pass(event);
    const std::string key = Key(*event.record);
    const auto same_uid = uids.find(event.uid);
    // The UID is tried before the record. If a is here and the event has a's UID but holds b, a is
    // claimed, removed and replaced by b; comparing records alone would add b and push a as well.
    if (same_uid != uids.end() && Unclaimed(same_uid->second) > 0) {
      // One item on both sides; where the server's version differs, it is the later one.
      ++claimed_[same_uid->second];
      if (same_uid->second != key) {
        plan_.remove_here.push_back(*UnclaimedRecord(same_uid->second));
        plan_.add_here.push_back(*event.record);
      }
    } else if (Unclaimed(key) > 0) {
      ++claimed_[key];  // the same record on both sides
    } else {
      plan_.add_here.push_back(*event.record);
    }
    Tie(event);
  }

  // A date of a card new or changed there: one here that no item claims, or a new one.
  void TakeDate(const ReminderRecord& record, SyncedCard* card) {
    // Claiming the copy keeps TakeNewHere from pushing a card's date to the calendar as an event.
    const std::string key = Key(record);
    if (Unclaimed(key) > 0)
      ++claimed_[key];
    else
      plan_.add_here.push_back(record);
    card->dates.push_back({record, false});
  }

  void TakeBook(const BookChanges& changes, const BookStatus* known,
                const std::vector<std::vector<bool>>* here, BookStatus* book) {
    book->url = changes.url;
    book->token = changes.token;
    book->report = changes.report;
    std::map<std::string, const ServerCard*> fetched;
    for (const ServerCard& card : changes.fetched) fetched[card.path] = &card;
    const std::set<std::string> removed(changes.removed.begin(), changes.removed.end());
    std::set<std::string> seen;
    for (size_t c = 0; known && c < known->cards.size(); ++c) {
      const SyncedCard& card = known->cards[c];
      seen.insert(card.path);
      const auto now = fetched.find(card.path);
      const bool gone = removed.count(card.path) > 0;
      if (!gone && now == fetched.end()) {
        // The flag lasts: ClaimStatus makes no claim for a date marked removed_here, so its entry
        // in here is false and the flag is set again.
        SyncedCard kept = card;
        for (size_t d = 0; d < kept.dates.size(); ++d)
          kept.dates[d].removed_here = !(*here)[c][d];  // a date removed here stays removed
        book->cards.push_back(std::move(kept));
        continue;
      }
      if (!gone && now->second->hash == card.hash) {
        SyncedCard kept = card;
        kept.etag = now->second->etag;
        for (size_t d = 0; d < kept.dates.size(); ++d) kept.dates[d].removed_here = !(*here)[c][d];
        book->cards.push_back(std::move(kept));
        continue;
      }
      // For a card gone or changed, the dates still here go. A changed card then brings its
      // records in afresh, so a date removed here earlier can come back with it.
      for (size_t d = 0; d < card.dates.size(); ++d)
        if ((*here)[c][d]) plan_.remove_here.push_back(card.dates[d].record);
      if (gone) continue;
      SyncedCard changed = {card.path, now->second->etag, now->second->hash, {}};
      for (const ReminderRecord& record : now->second->records) TakeDate(record, &changed);
      book->cards.push_back(std::move(changed));
    }
    for (const ServerCard& card : changes.fetched) {
      if (seen.count(card.path)) continue;
      SyncedCard added = {card.path, card.etag, card.hash, {}};
      for (const ReminderRecord& record : card.records) TakeDate(record, &added);
      book->cards.push_back(std::move(added));
    }
  }

  void TakeBooks() {
    std::vector<BookStatus> books;
    std::set<std::string> configured;
    for (const BookChanges& changes : *in_.books) {
      configured.insert(changes.url);
      const BookStatus* known = nullptr;
      const std::vector<std::vector<bool>>* here = nullptr;
      for (size_t b = 0; b < in_.status->books.size(); ++b)
        if (in_.status->books[b].url == changes.url) {
          known = &in_.status->books[b];
          here = &date_here_[b];
        }
      books.emplace_back();
      TakeBook(changes, known, here, &books.back());
    }
    // A book no longer read keeps its dates' claims, so that they are never pushed.
    for (const BookStatus& book : in_.status->books)
      if (!configured.count(book.url)) books.push_back(book);
    plan_.status.books = std::move(books);
  }

  void TakeNewHere() {
    std::set<std::string> used;
    for (const SyncedEvent& event : plan_.status.events) used.insert(event.uid);
    for (const PassedEvent& event : plan_.status.passed) used.insert(event.uid);
    for (const ServerEvent& event : in_.calendar->fetched) used.insert(event.uid);
    std::string base = in_.collection_path;
    if (base.empty() || base.back() != '/') base += '/';
    for (const ReminderRecord& record : *in_.here) {
      const std::string key = Key(record);
      // Equal copies are met one by one: with three here and one claimed, the first two passes
      // each claim and push one, and the third finds 0.
      if (Unclaimed(key) == 0) continue;
      ++claimed_[key];
      // The copy is claimed but nothing in the status ties it, so it is reported again at the next
      // sync if it is still in data.dat.
      if (!IsPossibleDate(record.month, record.day)) {
        plan_.skipped.push_back({"", "", "no such date", record});
        continue;
      }
      int copy = 0;
      while (used.count(ExportUid(record, copy))) ++copy;
      std::string uid = ExportUid(record, copy);
      used.insert(uid);
      plan_.pushes.push_back({record, uid, base + uid + ".ics"});
    }
  }

  const PlanInput& in_;
  SyncPlan plan_;
  std::unordered_map<std::string, int> here_;              // copies of each record in data.dat
  std::unordered_map<std::string, int> claimed_;           // of them, claimed by an item
  std::vector<bool> event_here_;                           // for each status event
  std::vector<std::vector<std::vector<bool>>> date_here_;  // book, card, date
  std::unordered_map<std::string, const ServerEvent*> fetched_;
  std::set<std::string> removed_;
  std::set<std::string> synced_, passed_;  // the status's paths
};

}  // namespace

SyncPlan PlanSync(const PlanInput& input) { return Planner(input).Run(); }

}  // namespace editor
