/*
 * Checks PlanSync on small hand-built inputs. Helpers make status and server events whose paths,
 * ETags and hashes follow from one short name, and Summary flattens the resulting plan into one
 * line, so a single string comparison also catches entries that should not be there. The three-way
 * cases sit in one table; what the line cannot show, such as the UID of a push or the cards kept
 * for a book, is checked on the plan itself.
 */
#include "editor/sync/sync_plan.h"

#include <gtest/gtest.h>

#include "editor/calendar_uid.h"

namespace editor {
namespace {

// The default date 1/1 is the one Name leaves out, so R("a") reads as "a" and R("c", 2, 30) as
// "c@2/30".
ReminderRecord R(const char* message, int16_t month = 1, int16_t day = 1) {
  return {message, month, day};
}

// A status event at /c/PATH for a record, with an ETag and hash of its own.
SyncedEvent Synced(const std::string& path, const ReminderRecord& record, std::string uid = "") {
  // The default UID is the one Server gives the same path, so Synced("x", ...) and Server("x",
  // ...) describe one event before and after a change.
  return {"/c/" + path, "e-" + path, "h-" + path, uid.empty() ? "u-" + path : uid, record};
}

// A server event new or changed: its new ETag and hash, unless `same_hash`.
ServerEvent Server(const std::string& path, std::optional<ReminderRecord> record,
                   std::string uid = "", bool same_hash = false) {
  ServerEvent event;
  event.path = "/c/" + path;
  event.etag = "e2-" + path;
  // With same_hash this is the hash Synced gives the path, which the planner takes as unchanged
  // whatever the record says.
  event.hash = same_hash ? "h-" + path : "h2-" + path;
  event.uid = uid.empty() ? "u-" + path : uid;
  event.record = record;
  event.name = "event " + path;
  if (!record) event.why = "not yearly";
  return event;
}

std::string Name(const ReminderRecord& record) {
  return record.message +
         (record.month == 1 && record.day == 1
              ? ""
              : "@" + std::to_string(record.month) + "/" + std::to_string(record.day));
}

// What a plan does, as one line: "push a; delete x; add b; remove c; back b; skip why;
// status x=a".
std::string Summary(const SyncPlan& plan) {
  // A refusal hides the rest, so the cases for it check that the plan was refused, not which side
  // was empty.
  if (!plan.refused.empty()) return "refused";
  std::string out;
  auto put = [&](const std::string& part) { out += (out.empty() ? "" : "; ") + part; };
  for (const Push& push : plan.pushes) put("push " + Name(push.record));
  // substr(3) cuts "/c/", so "/c/x" prints as "x"; event paths in these plans need that prefix.
  for (const Deletion& deletion : plan.deletions) put("delete " + deletion.path.substr(3));
  for (const ReminderRecord& record : plan.add_here) put("add " + Name(record));
  for (const ReminderRecord& record : plan.remove_here) put("remove " + Name(record));
  for (const ReminderRecord& record : plan.brought_back) put("back " + Name(record));
  for (const Skipped& skipped : plan.skipped) put("skip " + skipped.why);
  std::string status;
  for (const SyncedEvent& event : plan.status.events)
    status += (status.empty() ? "" : ",") + event.path.substr(3) + "=" + Name(event.record);
  for (const PassedEvent& event : plan.status.passed)
    status += (status.empty() ? "" : ",") + event.path.substr(3) + "=(" + event.why + ")";
  // Put even when empty, which is why some expected lines end in "status " with a trailing space.
  // Books are not part of the line.
  put("status " + status);
  return out;
}

struct Case {
  const char* what;
  std::vector<ReminderRecord> here;
  std::vector<SyncedEvent> status;
  std::vector<ServerEvent> fetched;
  std::vector<std::string> removed;  // paths under /c/
  bool force;
  const char* plan;
};

// Case has no field for passed events, so they come separately. The paths in removed get their
// "/c/" here, while those from Synced and Server already have it.
SyncPlan PlanOf(const Case& c, std::vector<PassedEvent> passed = {}) {
  SyncStatus status;
  status.calendar = "https://example.org/c/";
  status.events = c.status;
  status.passed = std::move(passed);
  CalendarChanges changes;
  changes.fetched = c.fetched;
  for (const std::string& path : c.removed) changes.removed.push_back("/c/" + path);
  const std::vector<BookChanges> books;
  return PlanSync({&c.here, &status, &changes, &books, "/c/", c.force});
}

TEST(SyncPlanTest, EachSideOfTheThreeWays) {
  // Some cases about a keep b in data.dat, since an empty one would be refused: in "removed here"
  // b stays and is then pushed as new. "A new ETag, the same text" hands Server the record b under
  // the old hash, and x=a in the result shows that an equal hash keeps the status's record.
  const ReminderRecord a = R("a"), b = R("b");
  const Case cases[] = {
      {"new here", {a}, {}, {}, {}, false, "push a; status "},
      {"new there", {}, {}, {Server("x", b)}, {}, false, "add b; status x=b"},
      {"new on both as the same record", {a}, {}, {Server("x", a)}, {}, false, "status x=a"},
      {"new on both with the same UID, changed there",
       {a},
       {},
       {Server("x", b, ExportUid(a, 0))},
       {},
       false,
       "add b; remove a; status x=b"},
      {"in both, unchanged", {a}, {Synced("x", a)}, {}, {}, false, "status x=a"},
      {"removed here", {b}, {Synced("x", a)}, {}, {}, false, "push b; delete x; status x=a"},
      {"removed there",
       {a, b},
       {Synced("x", a), Synced("y", b)},
       {},
       {"x"},
       false,
       "remove a; status y=b"},
      {"removed on both", {b}, {Synced("x", a)}, {}, {"x"}, false, "push b; status "},
      {"changed there",
       {a},
       {Synced("x", a)},
       {Server("x", b)},
       {},
       false,
       "add b; remove a; status x=b"},
      {"removed here, changed there",
       {b},
       {Synced("x", a)},
       {Server("x", R("c"))},
       {},
       false,
       "push b; add c; back c; status x=c"},
      {"a new ETag, the same text",
       {a},
       {Synced("x", a)},
       {Server("x", b, "", true)},
       {},
       false,
       "status x=a"},
      {"changed there into what is no record",
       {a},
       {Synced("x", a)},
       {Server("x", std::nullopt)},
       {},
       false,
       "remove a; skip not yearly; status x=(not yearly)"},
      {"new there and no record",
       {a},
       {Synced("x", a)},
       {Server("y", std::nullopt)},
       {},
       false,
       "skip not yearly; status x=a,y=(not yearly)"},
      {"emptied here", {}, {Synced("x", a)}, {}, {}, false, "refused"},
      {"emptied here, forced", {}, {Synced("x", a)}, {}, {}, true, "delete x; status x=a"},
      {"emptied there", {a}, {Synced("x", a)}, {}, {"x"}, false, "refused"},
      {"emptied there, forced", {a}, {Synced("x", a)}, {}, {"x"}, true, "remove a; status "},
      {"emptied on both", {}, {Synced("x", a)}, {}, {"x"}, false, "status "},
      {"a copy removed here",
       {a},
       {Synced("x", a), Synced("y", a)},
       {},
       {},
       false,
       "delete y; status x=a,y=a"},
      {"a second copy here", {a, a}, {Synced("x", a)}, {}, {}, false, "push a; status x=a"},
      {"two copies there, one here",
       {a},
       {},
       {Server("x", a), Server("y", a)},
       {},
       false,
       "add a; status x=a,y=a"},
      {"no such date here", {R("c", 2, 30)}, {}, {}, {}, false, "skip no such date; status "},
  };
  for (const Case& c : cases) EXPECT_EQ(Summary(PlanOf(c)), c.plan) << c.what;
}

TEST(SyncPlanTest, APushTakesTheFirstUidNoEventHas) {
  const ReminderRecord a = R("a");
  // Two copies of a, one tied to an event under the UID of copy 0: the tied event claims one copy,
  // and the other has to take the UID of copy 1.
  const Case c = {"", {a, a}, {Synced("x", a, ExportUid(a, 0))}, {}, {}, false, ""};
  const SyncPlan plan = PlanOf(c);
  ASSERT_EQ(plan.pushes.size(), 1u);
  EXPECT_EQ(plan.pushes[0].uid, ExportUid(a, 1));
  EXPECT_EQ(plan.pushes[0].path, "/c/" + ExportUid(a, 1) + ".ics");
}

TEST(SyncPlanTest, AnEventPassedOverStaysUntilItChanges) {
  const ReminderRecord a = R("a");
  // Three fates of one passed event: untouched, it stays with no new skip line; removed, it drops
  // out; changed into a record, it is taken like a new event.
  const std::vector<PassedEvent> passed = {{"/c/w", "e-w", "u-w", "not yearly", "weekly"}};
  EXPECT_EQ(Summary(PlanOf({"", {a}, {}, {}, {}, false, ""}, passed)),
            "push a; status w=(not yearly)");
  EXPECT_EQ(Summary(PlanOf({"", {a}, {}, {}, {"w"}, false, ""}, passed)), "push a; status ");
  EXPECT_EQ(Summary(PlanOf({"", {}, {}, {Server("w", a)}, {}, false, ""}, passed)),
            "add a; status w=a");
}

TEST(SyncPlanTest, AChangedOccurrenceIsNamedAndItsEventTaken) {
  ServerEvent event = Server("x", R("a"));
  event.overrides = true;
  EXPECT_EQ(Summary(PlanOf({"", {}, {}, {event}, {}, false, ""})),
            "add a; skip a recurrence override; status x=a");
}

// A book's cards: path -> the records they give.
BookChanges Book(std::vector<ServerCard> fetched, std::vector<std::string> removed = {}) {
  BookChanges book;
  book.url = "https://example.org/b/";
  for (ServerCard& card : fetched) {
    card.etag = "e-" + card.path;
    // The hash is made of the records, so moving a date from 7/4 to 7/5 changes it and the planner
    // sees a changed card. Card paths need no "/c/", as Summary does not print them.
    for (const ReminderRecord& record : card.records) card.hash += Name(record);
  }
  book.fetched = std::move(fetched);
  book.removed = std::move(removed);
  return book;
}

SyncPlan PlanOfBook(const std::vector<ReminderRecord>& here, const SyncStatus& status,
                    const BookChanges& book) {
  const CalendarChanges calendar;
  const std::vector<BookChanges> books = {book};
  return PlanSync({&here, &status, &calendar, &books, "/c/", false});
}

TEST(SyncPlanTest, CardsBringDatesHereAndNeverToTheCalendar) {
  const ReminderRecord ana = R("Ana's birthday", 7, 4), bo = R("Bo's birthday", 8, 1);
  SyncStatus status;
  status.calendar = "https://example.org/c/";
  // New: both dates added; one already here (an earlier import) is taken, not doubled.
  SyncPlan plan =
      PlanOfBook({bo}, status, Book({{"ana.vcf", "", "", {ana}}, {"bo.vcf", "", "", {bo}}}));
  // bo is already here and its card claims that copy, so one date is added and nothing is left to
  // push.
  EXPECT_EQ(Summary(plan), "add Ana's birthday@7/4; status ");
  ASSERT_EQ(plan.status.books.size(), 1u);
  ASSERT_EQ(plan.status.books[0].cards.size(), 2u);
  // The status now ties both dates to cards; passing {bo} again as data.dat plays the part of the
  // other date being removed here.
  status = plan.status;
  // Removed here: stays removed, and nothing is pushed or deleted anywhere.
  plan = PlanOfBook({bo}, status, Book({}));
  EXPECT_EQ(Summary(plan), "status ");
  EXPECT_TRUE(plan.status.books[0].cards[0].dates[0].removed_here);
  status = plan.status;
  // Planned once more from a status where removed_here is already set, to show that the flag
  // carries over.
  plan = PlanOfBook({bo}, status, Book({}));
  EXPECT_EQ(Summary(plan), "status ");
  // Its card changed: the new date comes; the other card's removal takes its date here.
  plan = PlanOfBook({bo}, status,
                    Book({{"ana.vcf", "", "", {R("Ana's birthday", 7, 5)}}}, {"bo.vcf"}));
  // The first card's old date, 7/4, was gone from here already, so only the other card's date
  // appears as removed.
  EXPECT_EQ(Summary(plan), "add Ana's birthday@7/5; remove Bo's birthday@8/1; status ");
  EXPECT_EQ(plan.status.books[0].cards.size(), 1u);
}

}  // namespace
}  // namespace editor
