#include "shared/reminder_file_records.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

#include "shared/reminder_file.h"
#include "testing/temp_drive.h"

namespace {

using Records = std::vector<std::tuple<std::string, int, int>>;

// What ReadReminder gives for the bytes, as the display program reads them.
Records ReadByDisplay(const std::string& bytes) {
  TempDrive drive;
  drive.Put("data.dat", bytes);
  rt::TakeIOResult();
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForReading(file);
  Records records;
  ReminderRecord record;
  while (ReadReminder(file, &record)) records.emplace_back(record.message, record.month, record.day);
  rt::Close(file);
  return records;
}

TEST(ReminderScannerTest, ReadsAsTheDisplayProgramAndSpansEveryByteOfTheData) {
  const std::string long_line(300, 'm');
  const std::string cases[] = {
      "",
      "\r\na\r\n1\r\n2\r\n",
      "a\r\n1\r\n2\r\n\r\nb\r\n3\r\n4\r\n",
      "   \r\n1\r\n2\r\n",
      "a\r1\r2\rb\r3\r4\r",
      "a\r1\r2\r\nb\r3\r4\r",
      "a\n1\n2\n",
      "den\x1atist\r\n3\r\n9\r\n",
      "a\r\n1\r\n2\r\n\x1atail\r\nb\r\n3\r\n4\r\n",
      "a\r\n  \r\n3\r\n15\r\nb\r\n4\r\n5\r\n",
      "a\r\n3\r\n",
      "a\r\n3\r\n9",
      "a\r\n3\x1a",
      "a\r\n3 march\r\n9 then\r\nb\r\n1\r\n1\r\n",
      long_line + "\r\n3\r\n9\r\nb\r\n4\r\n5\r\n",
      std::string(255, 'x') + "\r\n3\r\n9\r\n",
      "a\r\n03\r\n+$0a\r\n",
      "a\r\n65539\r\n-1\r\n",
      "a\r\n1\r\n2\r\n\n\nb\r\n3\r\n4\r\n",
      "a\r\n1\t\r\n2  \r\nb\x01\x7f\xe9\r\n 3\r\n4\r\n",
      "a\r\n" + std::string(31, '0') + "5abc\r\n2\r\n",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    ReminderScanner scanner(bytes);
    Records scanned;
    RecordInFile record;
    size_t at = 0;
    while (scanner.Next(&record)) {
      EXPECT_EQ(record.start, at);  // each record begins where the one before it ended
      EXPECT_GT(record.end, record.start);
      EXPECT_LE(record.end, bytes.size());
      at = record.end;
      scanned.emplace_back(std::string(record.message), record.month, record.day);
    }
    EXPECT_EQ(scanner.error(), 0);
    EXPECT_EQ(scanned, ReadByDisplay(bytes));
  }
}

TEST(ReminderScannerTest, BadNumberEndsTheReadingWithError106) {
  const std::string cases[] = {
      "a\r\n1\r\n2\r\nb\r\nmarch\r\n9\r\n",
      "a\r\n4294967296\r\n1\r\n",
      "a\r\n1\r\n9th\r\n",
  };
  for (const std::string& bytes : cases) {
    SCOPED_TRACE(testing::PrintToString(bytes));
    ReminderScanner scanner(bytes);
    RecordInFile record;
    while (scanner.Next(&record)) {
    }
    EXPECT_EQ(scanner.error(), rt::kInvalidNumericFormat);
    EXPECT_FALSE(scanner.Next(&record));
    EXPECT_EXIT(ReadByDisplay(bytes), ::testing::ExitedWithCode(rt::kInvalidNumericFormat), "");
  }
}

TEST(ReminderScannerTest, PossibleDates) {
  EXPECT_TRUE(IsPossibleDate(2, 29));
  EXPECT_TRUE(IsPossibleDate(12, 31));
  EXPECT_TRUE(IsPossibleDate(1, 1));
  EXPECT_FALSE(IsPossibleDate(2, 30));
  EXPECT_FALSE(IsPossibleDate(4, 31));
  EXPECT_FALSE(IsPossibleDate(0, 1));
  EXPECT_FALSE(IsPossibleDate(13, 1));
  EXPECT_FALSE(IsPossibleDate(1, 0));
  EXPECT_FALSE(IsPossibleDate(-1, -1));
}

}  // namespace
