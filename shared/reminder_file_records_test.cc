/*
 * Checks that records read and edited in memory agree with what ReadReminder gives for the same
 * bytes in a file. ReadByDisplay is the yardstick: the scanner's records, and what is left after a
 * removal, are compared with its result. Removals and appends are also compared byte for byte, and
 * the refusals must leave the bytes unchanged.
 */
#include "shared/reminder_file_records.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>
#include <vector>

#include "shared/reminder_file.h"
#include "testing/temp_drive.h"

namespace {

using Records = std::vector<std::tuple<std::string, int, int>>;

// What ReadReminder gives for the bytes, as the display program reads them.
Records ReadByDisplay(const std::string& bytes) {
  // A bad number does not come back from here: it ends the whole program with the run-time error
  // as exit code, so such bytes may be read this way only inside EXPECT_EXIT.
  TempDrive drive;
  drive.Put("data.dat", bytes);
  rt::TakeIOResult();
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForReading(file);
  Records records;
  ReminderRecord record;
  while (ReadReminder(file, &record))
    records.emplace_back(record.message, record.month, record.day);
  rt::Close(file);
  return records;
}

TEST(ReminderScannerTest, ReadsAsTheDisplayProgramAndSpansEveryByteOfTheData) {
  // Longer than the 255 characters a message keeps: 45 are dropped, yet the record's span must
  // still cover the whole line for the next record to start at its end.
  const std::string long_line(300, 'm');
  // Among these, a day line that never comes reads as 0, and 65539 keeps its low 16 bits and reads
  // as 3 (65539 - 65536).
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
    // The loop also ends at a bad number, so this makes sure that it was the end of data.
    EXPECT_EQ(scanner.error(), 0);
    EXPECT_EQ(scanned, ReadByDisplay(bytes));
  }
}

TEST(ReminderScannerTest, ARecordHasItsThreeLinesUnlessTheBytesEndBeforeItsDayLine) {
  const struct {
    std::string bytes;
    bool whole;
  } cases[] = {
      {"a\r\n1\r\n2\r\n", true}, {"a\r\n1\r\n2", true},  // may end inside the day line
      {"a\r1\r2\r", true},        {"a\r\n1\r\n", false},    // no day line: read as 0
      {"a\r\n1", false},           {"a\r\n1\r", false},
  };
  for (const auto& c : cases) {
    ReminderScanner scanner(c.bytes);
    RecordInFile record;
    // The scanner accepts the incomplete records as well, with the missing day as 0, so its result
    // alone cannot tell them from whole ones.
    ASSERT_TRUE(scanner.Next(&record)) << c.bytes;
    EXPECT_EQ(HasItsThreeLines(record, c.bytes), c.whole) << c.bytes;
  }
}

TEST(ReminderScannerTest, BadNumberEndsTheReadingWithError106) {
  // The first case fails only in its second record, after one good one. 4294967296 is 2^32, too
  // large for 32 bits, and "9th" fails because letters stand right behind the digit, where "3
  // march" above reads as 3 thanks to the blank.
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
    // The error stays: a further call must not carry on behind the bad number.
    EXPECT_FALSE(scanner.Next(&record));
    EXPECT_EXIT(ReadByDisplay(bytes), ::testing::ExitedWithCode(rt::kInvalidNumericFormat), "");
  }
}

}  // namespace

namespace {

TEST(ReminderRemovalTest, TakesOutTheRecordsAndKeepsEveryOtherByte) {
  // The three records differ in form: b has a blank line before its month and text behind its day,
  // c ends its lines in CR alone. The tail begins with CR, not LF, so it can follow c's last CR
  // without joining that line, and its empty first line ends the data.
  const std::string a = "a\r\n1\r\n2\r\n", b = "b\r\n  \r\n3\r\n4 x\r\n", c = "c\r5\r6\r";
  const std::string tail = "\r\nafter the end\r\n\x1atail";
  struct Case {
    std::vector<size_t> numbers;
    std::string kept;
    std::vector<size_t> removed;
  };
  // A number given twice takes its record out once, and {3, 1} reports 1 before 3. An empty list
  // changes nothing and still succeeds.
  const Case cases[] = {
      {{1}, b + c + tail, {1}},    {{2}, a + c + tail, {2}},     {{3, 1}, b + tail, {1, 3}},
      {{2, 2}, a + c + tail, {2}}, {{1, 2, 3}, tail, {1, 2, 3}}, {{}, a + b + c + tail, {}},
  };
  for (const Case& c_ : cases) {
    SCOPED_TRACE(testing::PrintToString(c_.numbers));
    std::string kept = a + b + c + tail;
    std::vector<std::pair<size_t, ReminderRecord>> removed;
    size_t missing = 0;
    ASSERT_EQ(TakeOutRecords(&kept, c_.numbers, &removed, &missing), Removal::kDone);
    EXPECT_EQ(kept, c_.kept);
    std::vector<size_t> numbers;
    for (const auto& [number, record] : removed) numbers.push_back(number);
    EXPECT_EQ(numbers, c_.removed);
  }
}

TEST(ReminderRemovalTest, RefusesANumberOutsideTheListAndAChangeOfTheRest) {
  std::vector<std::pair<size_t, ReminderRecord>> removed;
  size_t missing = 0;
  const std::string two = "a\r\n1\r\n2\r\nb\r\n3\r\n4\r\n";
  // The first record's day line ends in CR alone; taking out the second would glue the
  // LF that begins the third's message to it. Taking out the third too leaves no joint.
  const std::string glued = "a\r\n1\r\n2\rb\r\n3\r\n4\r\n\nc\r\n5\r\n6\r\n";
  struct Case {
    std::string bytes;
    std::vector<size_t> numbers;
    Removal result;
  };
  // In {1, 0} the valid 1 is not taken out either, as one wrong number refuses the whole call.
  // Taking record 1 out of glued is allowed because no byte stands before that gap.
  const Case cases[] = {
      {two, {3}, Removal::kNoSuchRecord},  {two, {1, 0}, Removal::kNoSuchRecord},
      {glued, {2}, Removal::kWouldChange}, {glued, {2, 3}, Removal::kDone},
      {glued, {1}, Removal::kDone},        {"a\r\nmarch\r\n", {1}, Removal::kInvalidNumericFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.bytes));
    std::string bytes = c.bytes;
    EXPECT_EQ(TakeOutRecords(&bytes, c.numbers, &removed, &missing), c.result);
    if (c.result != Removal::kDone) {
      EXPECT_EQ(bytes, c.bytes);
      continue;
    }
    // What is left reads as the records kept.
    Records kept;
    // The expected records come from the original bytes, less the numbers taken out, counted from
    // 1 as TakeOutRecords counts them.
    ReminderScanner all(c.bytes);
    RecordInFile record;
    for (size_t number = 1; all.Next(&record); ++number)
      if (std::find(c.numbers.begin(), c.numbers.end(), number) == c.numbers.end())
        kept.emplace_back(std::string(record.message), record.month, record.day);
    EXPECT_EQ(ReadByDisplay(bytes), kept);
  }
  std::string bytes = two;
  EXPECT_EQ(TakeOutRecords(&bytes, {5}, &removed, &missing), Removal::kNoSuchRecord);
  EXPECT_EQ(missing, 5u);
}

TEST(ReminderRemovalTest, AppendedAsTheAppendWrites) {
  const std::vector<ReminderRecord> records = {{"x", 1, -2}, {"y", 12, 31}, {" z ", -32768, 0}};
  const std::string written = "x\r\n1\r\n-2\r\ny\r\n12\r\n31\r\n z \r\n-32768\r\n0\r\n";
  EXPECT_EQ(WithRecordsAppended("", records), written);
  // The cut is at the first of the two Ctrl-Zs, so "tail" goes as well.
  EXPECT_EQ(WithRecordsAppended("a\r\n1\r\n2\r\n\x1atail\x1a", records),
            "a\r\n1\r\n2\r\n" + written);
  // 129 bytes, so the Ctrl-Z stands just before the last 128 and is not found: everything is kept,
  // and the unfinished line of z's gets its CR LF first.
  const std::string far = "\x1a" + std::string(128, 'z');
  EXPECT_EQ(WithRecordsAppended(far, records), far + "\r\n" + written);
  EXPECT_EQ(WithRecordsAppended("a\r\n1\r\n2", records), "a\r\n1\r\n2\r\n" + written);
  EXPECT_EQ(WithRecordsAppended("a\r1\r2\r", records), "a\r1\r2\r" + written);
  // An LF alone does not end the line, so CR LF is still added, while the lone CR in the case
  // before is enough.
  EXPECT_EQ(WithRecordsAppended("a\r\n1\r\n2\n", records), "a\r\n1\r\n2\n\r\n" + written);
}

}  // namespace
