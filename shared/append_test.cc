// The reminder append on files whose last line has no line end, or whose line end the
// reader does not take as one: the new record must read back as a record of its own, and
// every earlier one as before, with no empty line between.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "shared/reminder_file.h"
#include "shared/reminder_file_changes.h"
#include "shared/runtime.h"
#include "testing/fake_disk.h"

namespace {

const std::string kDentist = "dentist\r\n3\r\n9";
const std::string kAgain = "again\r\n4\r\n1\r\n";
const std::string kLong = std::string(200, 'x') + "\r\n3\r\n9";

// The records the display program reads from the fake disk, as "message/month/day".
std::vector<std::string> ReadBack(FakeDisk&) {
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForReading(file);
  std::vector<std::string> read;
  ReminderRecord record;
  while (rt::IOResult() == 0 && ReadReminder(file, &record))
    read.push_back(record.message + "/" + std::to_string(record.month) + "/" +
                   std::to_string(record.day));
  EXPECT_EQ(rt::TakeIOResult(), 0);
  rt::Close(file);
  return read;
}

TEST(AppendLineEndTest, RecordAfterEveryEndingOfTheLastLine) {
  struct Case {
    std::string before, after;
    std::vector<std::string> records;
  };
  const std::vector<std::string> both = {"dentist/3/9", "again/4/1"};
  const std::vector<std::string> long_both = {std::string(200, 'x') + "/3/9", "again/4/1"};
  const Case cases[] = {
      {kDentist, kDentist + "\r\n" + kAgain, both},
      {kDentist + "\r", kDentist + "\r" + kAgain, both},
      {kDentist + "\n", kDentist + "\n\r\n" + kAgain, both},
      {kDentist + "\r\n", kDentist + "\r\n" + kAgain, both},
      {"", kAgain, {"again/4/1"}},
      {"\x1a" "old tail", kAgain, {"again/4/1"}},
      // The byte before the Ctrl-Z decides, not the bytes behind it.
      {kDentist + "\x1a\r\n", kDentist + "\r\n" + kAgain, both},
      {kDentist + "\r\n\x1a" "9", kDentist + "\r\n" + kAgain, both},
      // Past the 128 bytes looked at for a Ctrl-Z, and a Ctrl-Z first among them.
      {kLong, kLong + "\r\n" + kAgain, long_both},
      {kLong + "\r\n\x1a" + std::string(127, 't'), kLong + "\r\n" + kAgain, long_both},
      {kLong + "\n\x1a" + std::string(127, 't'), kLong + "\n\r\n" + kAgain, long_both},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.before));
    FakeDisk disk;
    FakeDiskInPlace in_place(&disk);
    disk.Put(kReminderFileName, c.before);
    AppendReminder("again", 4, 1);
    EXPECT_EQ(disk.Get(kReminderFileName), c.after);
    EXPECT_EQ(ReadBack(disk), c.records);
  }
}

// The subcommands' add ends the last line the same way, and makes a missing file.
TEST(AppendLineEndTest, AddEndsTheLastLineAndMakesAMissingFile) {
  FakeDisk disk;
  FakeDiskInPlace in_place(&disk);
  AddReminder("again", 4, 1);
  EXPECT_EQ(disk.Get(kReminderFileName), kAgain);
  disk.Put(kReminderFileName, kDentist);
  AddReminder("again", 4, 1);
  EXPECT_EQ(disk.Get(kReminderFileName), kDentist + "\r\n" + kAgain);
  EXPECT_EQ(disk.OpenFiles(), 0);
}

}  // namespace
