/*
 * Checks the byte layout of the reminder file and how its reader treats it: three text lines per
 * record, holding message, month and day. Tests either write through CreateReminderFile and
 * AppendReminder and compare the bytes, or put raw bytes on the temporary drive and compare the
 * records that ScanFile collects by calling ReadReminder until it returns false. The table of
 * hand-edited contents ties the reader to the run time's rules for line ends, byte 26 and numbers.
 */
#include "shared/reminder_file.h"

#include <gtest/gtest.h>

#include "testing/temp_drive.h"
#include "testing/test_hooks.h"

namespace {

using Records = std::vector<std::tuple<std::string, int, int>>;

class ReminderFileTest : public ::testing::Test {
 protected:
  // Every record up to the end of data. A failure ends the program through the I/O check.
  Records ScanFile(const std::string& bytes) {
    drive_.Put("data.dat", bytes);
    rt::TextFile file;
    rt::BindName(file, kReminderFileName);
    rt::OpenForReading(file);
    Records records;
    ReminderRecord record;
    while (ReadReminder(file, &record)) records.emplace_back(record.message, record.month, record.day);
    rt::Close(file);
    return records;
  }

  CleanIOResult clean_;
  TempDrive drive_;
};


TEST_F(ReminderFileTest, DentistRecordIsFifteenBytesAndReadsBack) {
  CreateReminderFile();
  AppendReminder("dentist", 3, 9);
  EXPECT_EQ(drive_.Get("data.dat"), "dentist\r\n3\r\n9\r\n");
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForReading(file);
  ReminderRecord record;
  ASSERT_TRUE(ReadReminder(file, &record));
  EXPECT_EQ(record.message, "dentist");
  EXPECT_EQ(record.month, 3);
  EXPECT_EQ(record.day, 9);
  // Asked twice because the end of data is not consumed: a second call has to meet it again.
  EXPECT_FALSE(ReadReminder(file, &record));
  EXPECT_FALSE(ReadReminder(file, &record));
}

TEST_F(ReminderFileTest, HandEditedContentsRead) {
  const std::string long_line(300, 'm');
  struct Case {
    const char* what;
    std::string bytes;
    Records records;
    int error;
  };
  // 65539 is 65536 + 3, so its low 16 bits give month 3. An LF alone ends no line, so that whole
  // text becomes the message, and both numbers read as 0 at the end of data.
  const Case cases[] = {
      {"zero bytes", "", {}, 0},
      {"blank first line", "\r\na\r\n1\r\n2\r\n", {}, 0},
      {"blank line ends the data", "a\r\n1\r\n2\r\n\r\nb\r\n3\r\n4\r\n", {{"a", 1, 2}}, 0},
      {"spaces-only message", "   \r\n1\r\n2\r\n", {{"   ", 1, 2}}, 0},
      {"CR-only line ends", "a\r1\r2\rb\r3\r4\r", {{"a", 1, 2}, {"b", 3, 4}}, 0},
      {"LF-only line ends", "a\n1\n2\n", {{"a\n1\n2\n", 0, 0}}, 0},
      {"byte 26 inside a message", "den\x1atist\r\n3\r\n9\r\n", {{"den", 0, 0}}, 0},
      {"CR LF then 26 at the end", "a\r\n1\r\n2\r\n\x1a", {{"a", 1, 2}}, 0},
      {"month on a later line", "a\r\n  \r\n3\r\n15\r\nb\r\n4\r\n5\r\n", {{"a", 3, 15}, {"b", 4, 5}}, 0},
      {"missing day line", "a\r\n3\r\n", {{"a", 3, 0}}, 0},
      {"last line without end", "a\r\n3\r\n9", {{"a", 3, 9}}, 0},
      {"number then words", "a\r\n3 march\r\n9th? no: 9\r\n", {}, 106},
      {"300-character message", long_line + "\r\n3\r\n9\r\n", {{std::string(255, 'm'), 3, 9}}, 0},
      {"leading zero, plus, hex", "a\r\n03\r\n+$0a\r\n", {{"a", 3, 10}}, 0},
      {"low 16 bits", "a\r\n65539\r\n-1\r\n", {{"a", 3, -1}}, 0},
      {"a word where the month stands", "a\r\n1\r\n2\r\nb\r\nmarch\r\n9\r\n", {{"a", 1, 2}}, 106},
      {"beyond 32 bits", "a\r\n4294967296\r\n1\r\n", {}, 106},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.error) {
      // The scan runs in a child process, so its exit does not end the test run. The records
      // listed for such a case are not compared.
      EXPECT_EXIT(ScanFile(c.bytes), ::testing::ExitedWithCode(c.error), "");
    } else {
      EXPECT_EQ(ScanFile(c.bytes), c.records);
    }
  }
}

TEST_F(ReminderFileTest, CreateEmptiesAndAppendFollowsTheOldData) {
  drive_.Put("data.dat", "a\r\n1\r\n2\r\n");
  CreateReminderFile();
  EXPECT_EQ(drive_.Get("data.dat"), "");
  // Byte 26 has to go, or a reader would stop there and miss the new record.
  drive_.Put("data.dat", "a\r\n1\r\n2\r\n\x1a");
  AppendReminder("b c", -2, 13);
  EXPECT_EQ(drive_.Get("data.dat"), "a\r\n1\r\n2\r\nb c\r\n-2\r\n13\r\n");
}

TEST_F(ReminderFileTest, ManyRecordsReadInOrder) {
  CreateReminderFile();
  for (int i = 1; i <= 300; ++i) {
    AppendReminder(std::string("r").append(std::to_string(i)), int16_t(i % 12 + 1),
                   int16_t(i % 28 + 1));
  }
  Records records = ScanFile(drive_.Get("data.dat"));
  ASSERT_EQ(records.size(), 300u);
  // For i = 300 the month is 0 + 1 = 1 and the day 20 + 1 = 21.
  EXPECT_EQ(records[299], std::make_tuple(std::string("r300"), 300 % 12 + 1, 300 % 28 + 1));
}

}  // namespace
