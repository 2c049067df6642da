/*
 * Checks that the status and the configuration survive being written and read, that damaged text
 * is refused whole, and that a log is applied only to the generation it names. The status tests
 * start from one sample. Results are compared through their written text, with single fields
 * checked where that text alone would prove too little.
 */
#include "editor/sync/sync_status.h"

#include <gtest/gtest.h>

#include "editor/sync/sync_config.h"

namespace editor {
namespace {

// The values are picked to strain the encoding: tabs, a line end, a percent sign, a control byte
// and an empty ETag. The report flags differ between calendar and book, so a mix-up of the two
// would show.
SyncStatus Sample() {
  SyncStatus status;
  status.generation = 7;
  status.calendar = "https://example.org/cal/";
  status.token = "http://t/1\t2";
  status.report = false;
  status.events = {{"/cal/a b%.ics", "\"1\"", "h1", "u1", {"Tab\there, 100% \x1b", 2, 29}},
                   {"/cal/\n.ics", "", "h2", "u2", {"x", 12, 31}}};
  status.passed = {{"/cal/w.ics", "\"w\"", "uw", "not yearly", "Team\nmeeting"}};
  status.books = {{"https://example.org/book/",
                   "tok",
                   true,
                   {{"/book/c.vcf", "\"c\"", "hc", {{{"Ana's birthday", 7, 4}, true}}}}}};
  return status;
}

TEST(SyncStatusTest, WhatIsWrittenIsReadBack) {
  const SyncStatus status = Sample();
  const std::optional<SyncStatus> back = ReadStatusText(StatusText(status));
  ASSERT_TRUE(back);
  EXPECT_EQ(StatusText(*back), StatusText(status));
  // Equal texts would also come from fields left encoded on reading and not encoded again, so the
  // decoded values are checked themselves.
  EXPECT_EQ(back->events[0].record.message, "Tab\there, 100% \x1b");
  EXPECT_EQ(back->events[1].path, "/cal/\n.ics");
  EXPECT_FALSE(back->report);
  EXPECT_TRUE(back->books[0].cards[0].dates[0].removed_here);
}

TEST(SyncStatusTest, ADamagedStatusIsNone) {
  const std::string text = StatusText(Sample());
  // In turn: no text, a last line without its end, another format number (the 23 bytes cut are the
  // format line with its line end), an event of two fields instead of eight, an unknown kind, a
  // date without a card, no calendar, and an escape cut short.
  for (const std::string& damaged :
       {std::string(), text.substr(0, text.size() - 1),
        "daymedit sync status 2\n" + text.substr(23), text + "event\tonly a path\n",
        text + "what\n",
        std::string("daymedit sync status 1\ncalendar\tc\ndate\t1\t1\there\tno card\n"),
        std::string("daymedit sync status 1\ngeneration\t1\n"), text + "token\t%4\n"})
    EXPECT_FALSE(ReadStatusText(damaged)) << damaged;
}

TEST(SyncStatusTest, ALogOfTheSameGenerationAddsItsWrites) {
  SyncStatus status = Sample();
  const SyncedEvent pushed = {"/cal/new.ics", "\"n\"", "hn", "un", {"new", 3, 9}};
  std::string log =
      LogStart(7) + "\n" + EventWritten(pushed) + "\n" + EventRemoved("/cal/a b%.ics") + "\n";
  EXPECT_TRUE(ApplyLog(log, &status));
  // The sample's two events lose one and gain one. The survivor moves to the front and the new
  // event stands at the end.
  ASSERT_EQ(status.events.size(), 2u);
  EXPECT_EQ(status.events[0].path, "/cal/\n.ics");
  EXPECT_EQ(status.events[1].record.message, "new");
  // Another generation's log, or a damaged one, changes nothing.
  for (const std::string& other : {LogStart(6) + "\n" + EventRemoved("/cal/\n.ics") + "\n",
                                   LogStart(7) + "\nremoved\n", std::string("log\tx\n")}) {
    // Each log gets a fresh sample, so a change made by one cannot hide in the next. They fail by
    // a generation of 6 instead of 7, a removal without a path, and a generation that is no
    // number.
    SyncStatus unchanged = Sample();
    EXPECT_FALSE(ApplyLog(other, &unchanged)) << other;
    EXPECT_EQ(StatusText(unchanged), StatusText(Sample()));
  }
}

TEST(SyncConfigTest, WhatIsWrittenIsReadBackAndDamageIsNone) {
  SyncConfig config;
  config.calendar = "https://example.org/cal/";
  config.address_books = {"https://example.org/a/", "https://example.org/b/"};
  config.user = "anna";
  config.password_command = "pass show dav | head -1";
  config.ca_file = "/etc/ca.pem";
  config.yearly = true;
  config.leap_day = LeapDay::kMar1;
  const std::optional<SyncConfig> back = ReadConfigText(ConfigText(config));
  ASSERT_TRUE(back);
  EXPECT_EQ(ConfigText(*back), ConfigText(config));
  // A line of an unknown kind spoils the configuration too: the format has a command that gives
  // the password, not the password.
  for (const std::string& damaged :
       {std::string(""), std::string("daymedit sync configuration 1\n"),
        ConfigText(config) + "password secret\n", ConfigText(config).substr(1)})
    EXPECT_FALSE(ReadConfigText(damaged)) << damaged;
}

}  // namespace
}  // namespace editor
