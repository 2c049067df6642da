// The reminder file's quick reading and the run time's buffered reader under it, against a
// straightforward reader: random files read through a disk file (records across the ends of
// its buffer) and through a device that hands over a random number of bytes at a time
// (every split point), operation by operation.
#include <algorithm>
#include <cstring>
#include <random>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "shared/reminder_file.h"
#include "shared/reminder_file_scan.h"
#include "shared/runtime.h"
#include "testing/temp_drive.h"
#include "testing/test_hooks.h"

namespace {

// Reading by the rules, one byte at a time from the whole text; its end reads as Ctrl-Z.
class ModelReader {
 public:
  explicit ModelReader(std::string text) : text_(std::move(text)) {}

  uint8_t Peek() const {
    return at_ < text_.size() ? static_cast<uint8_t>(text_[at_]) : rt::kCtrlZ;
  }
  void Next() { ++at_; }

  std::string ReadLine(size_t max_length) {
    std::string line;
    while (line.size() < max_length && Peek() != '\r' && Peek() != rt::kCtrlZ) {
      line += static_cast<char>(Peek());
      Next();
    }
    return line;
  }
  void SkipToNextLine() {
    for (;;) {
      uint8_t c = Peek();
      if (c == rt::kCtrlZ) return;
      Next();
      if (c == '\r') {
        if (Peek() == '\n') Next();
        return;
      }
    }
  }
  // Blanks and line ends first; the token to the next byte of code 32 or less, its first 32
  // bytes converted.
  int32_t ReadInteger(int* error) {
    *error = 0;
    while (Peek() <= ' ' && Peek() != rt::kCtrlZ) Next();
    std::string token;
    for (; Peek() > ' '; Next())
      if (token.size() < rt::kTokenMax) token += static_cast<char>(Peek());
    int32_t value = 0;
    if (!token.empty() && !rt::ParseNumber(token, &value)) *error = rt::kInvalidNumericFormat;
    return value;
  }
  bool AtEnd() const { return Peek() == rt::kCtrlZ; }

 private:
  std::string text_;
  size_t at_ = 0;
};

// A device that hands over between 1 and `most` bytes a fill.
class ChunkDevice : public rt::TextDevice {
 public:
  ChunkDevice(std::string text, size_t most, unsigned seed)
      : text_(std::move(text)), most_(most), rng_(seed) {}
  int Fill(uint8_t* buffer, size_t capacity, size_t* got) override {
    size_t n = std::min({capacity, most_, text_.size() - at_});
    if (n > 1) n = std::uniform_int_distribution<size_t>(1, n)(rng_);
    memcpy(buffer, text_.data() + at_, n);
    at_ += n;
    *got = n;
    return 0;
  }
  int Flush(const uint8_t*, size_t) override { return 0; }

 private:
  std::string text_;
  size_t at_ = 0;
  size_t most_;
  std::mt19937 rng_;
};

const char* const kNumbers[] = {"3", "12", "+7", "-1", "$1f", "$FFFFFFFF", "0003",
                                "2147483647", "65539", "0", "-$A"};
const char* const kBadNumbers[] = {"12a", "x", "1.5", "+", "$", "2147483648", "$100000000", "-"};

int Pick(std::mt19937& rng, int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); }

std::string Word(std::mt19937& rng, size_t length) {
  std::string w;
  for (size_t i = 0; i < length; ++i) w += "abcdefgh XYZ\t.,;"[Pick(rng, 17)];
  return w;
}

// Text made of the pieces a reminder file holds, plain records most often, and every
// oddity the reading rules speak of: long lines, lone CR and LF, blanks before a number,
// signs, hexadecimal, long tokens, words, numbers out of range, any byte; one Ctrl-Z in
// its last tenth, or none.
std::string RandomText(std::mt19937& rng, size_t size) {
  std::string text;
  while (text.size() < size) {
    switch (Pick(rng, 20)) {
      case 0: text += Word(rng, static_cast<size_t>(250 + Pick(rng, 20))) + "\r\n"; break;
      case 1: text += Word(rng, static_cast<size_t>(Pick(rng, 600))); break;
      case 2: text += "\r"; break;
      case 3: text += "\n"; break;
      case 4: text += " \t "; break;
      case 5: text += "\r\n"; break;
      case 6: text += std::string(static_cast<size_t>(30 + Pick(rng, 6)), '0') + "5\r\n"; break;
      case 7: text += std::string(kNumbers[Pick(rng, 11)]) + " and text\r\n"; break;
      case 8: text += std::string(kBadNumbers[Pick(rng, 8)]) + "\r\n"; break;
      case 9: {
        char c = static_cast<char>(Pick(rng, 256));
        text += c == rt::kCtrlZ ? 'z' : c;
        break;
      }
      default:
        text += Word(rng, static_cast<size_t>(1 + Pick(rng, 40))) + "\r\n" + kNumbers[Pick(rng, 11)] +
                "\r\n" + kNumbers[Pick(rng, 11)] + "\r\n";
    }
  }
  if (Pick(rng, 2)) text[text.size() - 1 - static_cast<size_t>(Pick(rng, int(size / 10)))] = rt::kCtrlZ;
  return text;
}

// Reminder records only, without a word where a number stands, but in every form the
// reading rules allow: messages of up to 300 characters (LF and blanks included), CR or
// CR LF line ends, blank lines and blanks before a number, text after it, long tokens.
std::string RandomRecords(std::mt19937& rng, size_t size) {
  auto line_end = [&] { return Pick(rng, 4) ? "\r\n" : "\r"; };
  auto number = [&] {
    std::string n;
    switch (Pick(rng, 8)) {
      case 0: n = std::string(Pick(rng, 3) ? " \t" : "\r\n  \r"); break;  // blanks first
      default: break;
    }
    n += Pick(rng, 12) ? kNumbers[Pick(rng, 11)] : (std::string(33, '0') + "4");
    if (Pick(rng, 10) == 0) n += " and more";
    return n + line_end();
  };
  std::string text;
  while (text.size() < size) {
    size_t length = Pick(rng, 20) ? static_cast<size_t>(1 + Pick(rng, 40))
                                  : static_cast<size_t>(240 + Pick(rng, 60));
    std::string message = Word(rng, length);
    if (Pick(rng, 15) == 0) message[static_cast<size_t>(Pick(rng, int(length)))] = '\n';
    text += message + line_end() + number() + number();
  }
  return text;
}

// Records numbered in their message ("r12 ..."), mostly with a month and a day of one or two
// digits, as the quick pass over short records takes them, in runs long enough to fill its
// window, mixed with every case it must leave to the general reading: a number of three
// digits or of five whose low 16 bits hold a day, a sign or a blank before it, a blank
// after it, an empty number line, a lone LF in a message or before a number, an empty line
// before it, CR alone, messages longer than the window; one Ctrl-Z in a line of the last
// tenth, or none.
std::string ShortRecords(std::mt19937& rng, size_t size) {
  auto line_end = [&] { return Pick(rng, 5) ? "\r\n" : "\r"; };
  auto number = [&](int most) {
    int drawn = 1 + Pick(rng, most);
    std::string value = std::to_string(drawn);
    std::string n;
    switch (Pick(rng, 30)) {
      case 0: n = "0"; break;
      case 1: n = "00"; break;
      case 2: n = " "; break;
      case 3: n = "+"; break;
      case 4: n = "\r"; break;  // an empty line first
      case 5: n = "\n"; break;
      case 6: value += "\n"; break;
      case 7: value = Pick(rng, 2) ? "0" : "00"; break;
      case 8: value += "\t"; break;  // a blank after the digits
      case 9: value = std::to_string(65536 + drawn); break;  // the same in its low 16 bits
      default: break;
    }
    n += value;
    return n;
  };
  std::string text;
  for (int index = 0; text.size() < size; ++index) {
    size_t length = Pick(rng, 10) ? static_cast<size_t>(Pick(rng, 50))
                                  : static_cast<size_t>(50 + Pick(rng, 250));
    std::string message = "r";
    message += std::to_string(index);
    message += ' ';
    message += Word(rng, length);
    if (Pick(rng, 40) == 0) message[static_cast<size_t>(Pick(rng, int(message.size())))] = '\n';
    text += message + line_end() + number(12) + line_end() + number(31) + line_end();
  }
  if (Pick(rng, 2)) {
    size_t at = text.size() - 1 - static_cast<size_t>(Pick(rng, int(size / 10)));
    while (at > 0 && text[at - 1] != '\n' && text[at - 1] != '\r') --at;  // a line's start
    text.insert(at + 1, 1, static_cast<char>(rt::kCtrlZ));
  }
  return text;
}

// The quick reading applied to the file's buffer, as the reminder file's readers apply it.
bool ReadPlainRecord(rt::TextFile& file, std::string* message, int32_t numbers[2]) {
  std::string_view plain;
  const size_t taken = TakePlainRecord(rt::Buffered(file), &plain, numbers);
  if (taken == 0) return false;
  *message = plain;
  rt::TakeBuffered(file, taken);
  return true;
}
size_t SkipPlainRecordsNotOn(rt::TextFile& file, const int32_t wanted[2],
                             size_t max_length = rt::kLineMax) {
  size_t passed = 0;
  rt::TakeBuffered(file, PassPlainRecordsNotOn(rt::Buffered(file), wanted, &passed, max_length));
  return passed;
}
size_t ReadPlainRecords(rt::TextFile& file, const MonthDaySet* wanted, PlainRecordView* out,
                        size_t room) {
  size_t kept = 0;
  rt::TakeBuffered(file, TakePlainRecords(rt::Buffered(file), wanted, out, room, &kept));
  return kept;
}

using Record = std::tuple<std::string, int16_t, int16_t>;

// Every record of the text as the model reader reads it, up to the end of data; *error is
// the last number error among them.
std::vector<Record> RecordsByModel(const std::string& text, int* error) {
  ModelReader model(text);
  std::vector<Record> records;
  for (;;) {
    std::string message = model.ReadLine(rt::kLineMax);
    model.SkipToNextLine();
    if (message.empty()) break;
    int16_t month = static_cast<int16_t>(model.ReadInteger(error));
    model.SkipToNextLine();
    int16_t day = static_cast<int16_t>(model.ReadInteger(error));
    model.SkipToNextLine();
    records.emplace_back(message, month, day);
  }
  return records;
}

// Records as the editor writes them and nothing else: long runs of them fill a batch.
std::string PlainRecords(std::mt19937& rng, size_t size) {
  std::string text;
  while (text.size() < size)
    text += Word(rng, static_cast<size_t>(1 + Pick(rng, 60))) + "\r\n" +
            std::to_string(1 + Pick(rng, 12)) + "\r\n" + std::to_string(1 + Pick(rng, 31)) +
            "\r\n";
  return text;
}

class ReminderFileScanTest : public ::testing::Test {
 protected:
  void OpenDisk(rt::TextFile& file, const std::string& text) {
    drive_.Put("in.txt", text);
    rt::BindName(file, "in.txt");
    rt::OpenForReading(file);
    ASSERT_EQ(rt::TakeIOResult(), 0);
  }

  // Random operations on the file and on the model; every result and error the same.
  // Counts how often the record reading at once took a record and how often it left one.
  void CompareOperations(rt::TextFile& file, ModelReader& model, std::mt19937& rng, int* taken,
                         int* left) {
    int past_end = 0;
    for (int step = 0; past_end < 20; ++step) {
      SCOPED_TRACE(step);
      int op = std::uniform_int_distribution<int>(0, 5)(rng);
      int model_error = 0;
      if (op == 0) {
        static const size_t kMax[] = {1, 7, 255, 300};
        size_t max = kMax[std::uniform_int_distribution<int>(0, 3)(rng)];
        ASSERT_EQ(rt::ReadLine(file, max), model.ReadLine(max));
      } else if (op == 1) {
        rt::SkipToNextLine(file);
        model.SkipToNextLine();
      } else if (op == 2) {
        int32_t value = rt::ReadInteger(file);
        ASSERT_EQ(value, model.ReadInteger(&model_error));
      } else {
        std::string line = "old";
        int32_t numbers[2] = {};
        if (ReadPlainRecord(file, &line, numbers)) {
          ++*taken;
          std::string expected = model.ReadLine(rt::kLineMax);
          model.SkipToNextLine();
          ASSERT_FALSE(expected.empty());
          ASSERT_EQ(line, expected);
          for (int32_t number : numbers) {
            ASSERT_EQ(number, model.ReadInteger(&model_error));
            ASSERT_EQ(model_error, 0);
            model.SkipToNextLine();
          }
        } else {
          ++*left;
          ASSERT_EQ(line, "old");
        }
      }
      ASSERT_EQ(rt::TakeIOResult(), model_error);
      if (model.AtEnd()) ++past_end;
    }
  }

  CleanIOResult clean_;
  TempDrive drive_;
};

TEST_F(ReminderFileScanTest, OperationsMatchTheStraightforwardReaderOnRandomFiles) {
  std::mt19937 rng(20291);
  int taken = 0, left = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    std::string text = RandomText(rng, round % 3 == 0 ? 200000 : 3000);
    ModelReader model(text);
    rt::TextFile file;
    ChunkDevice device(text, round % 2 ? 128 : 3, static_cast<unsigned>(rng()));
    if (round % 3 == 0) {
      OpenDisk(file, text);
    } else {
      rt::BindDevice(file, &device, rt::FileMode::kInput);
    }
    CompareOperations(file, model, rng, &taken, &left);
    if (HasFatalFailure()) return;
    rt::Close(file);
    rt::TakeIOResult();
  }
  // Both ways through the record reading were taken.
  EXPECT_GT(taken, 100);
  EXPECT_GT(left, 100);
}

TEST_F(ReminderFileScanTest, ReminderScanMatchesTheStraightforwardReader) {
  std::mt19937 rng(7);
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    // Over a megabyte: records stand across many buffer ends.
    std::string text = RandomRecords(rng, round < 2 ? 1200000 : 20000);
    int error = 0;
    std::vector<Record> expected = RecordsByModel(text, &error), got;
    ASSERT_EQ(error, 0);
    rt::TextFile file;
    ChunkDevice device(text, 128, static_cast<unsigned>(rng()));
    if (round % 2 == 0) {
      OpenDisk(file, text);
    } else {
      rt::BindDevice(file, &device, rt::FileMode::kInput);
    }
    ReminderRecord record;
    while (ReadReminder(file, &record)) got.emplace_back(record.message, record.month, record.day);
    rt::Close(file);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << i;
  }
}

// The messages of the records due on the wanted month and day, read by the model reader;
// *records counts every record read.
std::vector<std::string> DueByModel(const std::string& text, const int32_t wanted[2],
                                    size_t* records) {
  int error = 0;
  const std::vector<Record> all = RecordsByModel(text, &error);
  *records += all.size();
  std::vector<std::string> due;
  for (const auto& [message, month, day] : all)
    if (month == wanted[0] && day == wanted[1]) due.push_back(message);
  return due;
}

TEST_F(ReminderFileScanTest, RecordsPassedOverAreExactlyTheUnwantedOnes) {
  // Wanted: month 3, day 12 as 16-bit fields (65539 is 3 there too).
  const int32_t wanted[2] = {3, 12};
  std::mt19937 rng(99);
  size_t skipped = 0, records = 0;
  for (int round = 0; round < 6; ++round) {
    SCOPED_TRACE(round);
    std::string text = RandomRecords(rng, round < 2 ? 1200000 : 20000);
    std::vector<std::string> expected = DueByModel(text, wanted, &records), got;
    rt::TextFile file;
    ChunkDevice device(text, 128, static_cast<unsigned>(rng()));
    if (round % 2 == 0) {
      OpenDisk(file, text);
    } else {
      rt::BindDevice(file, &device, rt::FileMode::kInput);
    }
    ReminderRecord record;
    for (;;) {
      skipped += SkipPlainRecordsNotOn(file, wanted);
      if (!ReadReminder(file, &record)) break;
      if (record.month == wanted[0] && record.day == wanted[1]) got.push_back(record.message);
    }
    rt::Close(file);
    ASSERT_EQ(got, expected);
  }
  // Most records were passed over without being read one by one.
  EXPECT_GT(skipped, records / 2);
}

TEST_F(ReminderFileScanTest, ShortRecordsPassedOverAreExactlyTheUnwantedOnes) {
  std::mt19937 rng(4711);
  size_t skipped = 0, records = 0;
  for (int round = 0; round < 10; ++round) {
    SCOPED_TRACE(round);
    // Wanted: a month and a day that the records often hold, written with or without a
    // leading zero, or in the last rounds one of three digits, which no record holds; the
    // message length limit of the reading, or one shorter than many messages.
    int32_t wanted[2] = {1 + Pick(rng, 3), 1 + Pick(rng, 3)};
    if (round >= 8) wanted[round % 2] += 99;
    const size_t max_length = round % 4 == 3 ? 20 : rt::kLineMax;
    std::string text = ShortRecords(rng, round < 2 ? 1000000 : 30000);
    // The records the reading must stop before, by their message: due, or not plain.
    size_t round_records = 0;
    std::vector<std::string> expected = DueByModel(text, wanted, &round_records);
    records += round_records;
    rt::TextFile file;
    ChunkDevice device(text, round % 2 ? 128 : 90, static_cast<unsigned>(rng()));
    if (round % 4 < 2) {
      OpenDisk(file, text);
    } else {
      rt::BindDevice(file, &device, rt::FileMode::kInput);
    }
    ReminderRecord record;
    std::vector<std::string> got;
    size_t round_skipped = 0, read = 0;
    for (;;) {
      round_skipped += SkipPlainRecordsNotOn(file, wanted, max_length);
      if (!ReadReminder(file, &record)) break;
      ++read;
      bool due = record.month == wanted[0] && record.day == wanted[1];
      if (due) got.push_back(record.message);
    }
    ASSERT_EQ(rt::TakeIOResult(), 0);
    rt::Close(file);
    ASSERT_EQ(got, expected);
    // Every record was either passed over or read, none twice.
    ASSERT_EQ(round_skipped + read, round_records);
    skipped += round_skipped;
  }
  // The plain records were mostly passed over.
  EXPECT_GT(skipped, records * 3 / 4);
}

TEST_F(ReminderFileScanTest, RecordsNotInASetPassedOverAreExactlyTheUnwantedOnes) {
  // A week of dates across a month's end, and one no record holds.
  const int32_t dates[][2] = {{1, 30}, {1, 31}, {2, 1}, {2, 2}, {3, 3}, {12, 12}, {7, 123}};
  MonthDaySet wanted;
  for (const auto& date : dates) wanted.Add(date[0], date[1]);
  EXPECT_FALSE(wanted.Has(7, 123));  // out of the set's range: never due
  std::mt19937 rng(1207);
  size_t skipped = 0, records = 0;
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE(round);
    std::string text = round % 2 ? ShortRecords(rng, round < 2 ? 1000000 : 30000)
                                 : RandomRecords(rng, round < 2 ? 1200000 : 20000);
    std::vector<std::string> expected;
    size_t round_records = 0;
    for (const auto& date : dates) {
      size_t count = 0;
      for (const std::string& message : DueByModel(text, date, &count)) expected.push_back(message);
      round_records = count;
    }
    records += round_records;
    rt::TextFile file;
    ChunkDevice device(text, round % 4 < 2 ? 128 : 90, static_cast<unsigned>(rng()));
    if (round % 4 < 2) {
      OpenDisk(file, text);
    } else {
      rt::BindDevice(file, &device, rt::FileMode::kInput);
    }
    ReminderRecord record;
    std::vector<std::string> got;
    size_t read = 0;
    for (;;) {
      // The quick reading gives the wanted ones alone; the step-by-step reading the rest.
      PlainRecordView views[64];
      const size_t n = ReadPlainRecords(file, &wanted, views, std::size(views));
      for (size_t i = 0; i < n; ++i) {
        ASSERT_TRUE(wanted.Has(views[i].month, views[i].day));
        got.emplace_back(views[i].message, views[i].length);
      }
      read += n;
      if (n == std::size(views)) continue;
      if (!ReadReminder(file, &record)) break;
      ++read;
      if (wanted.Has(record.month, record.day)) got.push_back(record.message);
    }
    ASSERT_EQ(rt::TakeIOResult(), 0);
    rt::Close(file);
    // The same messages; the model lists them date by date, the reading in file order.
    std::sort(got.begin(), got.end());
    std::sort(expected.begin(), expected.end());
    ASSERT_EQ(got, expected);
    ASSERT_LE(read, round_records);
    skipped += round_records - read;
  }
  EXPECT_GT(skipped, records / 2);
}

TEST_F(ReminderFileScanTest, BatchesHoldTheRecordsOfTheStraightforwardReader) {
  // A week across a month's end; records of other dates may be left out, never these.
  MonthDaySet wanted;
  for (const auto& date : {std::pair{1, 30}, {1, 31}, {2, 1}, {2, 2}, {3, 3}, {12, 12}})
    wanted.Add(date.first, date.second);
  std::mt19937 rng(4471);
  size_t batched = 0, records = 0;
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    // Every pairing of the kind of text, the set or none, and the disk or the device.
    const bool disk = round / 6 % 2 != 0;
    const MonthDaySet* set = round / 3 % 2 ? &wanted : nullptr;
    const size_t size = disk ? 1000000 : 30000;
    std::string text = round % 3 == 0   ? RandomRecords(rng, size)
                       : round % 3 == 1 ? ShortRecords(rng, size)
                                        : PlainRecords(rng, size);
    int error = 0;
    std::vector<Record> expected = RecordsByModel(text, &error), got;
    ASSERT_EQ(error, 0);
    auto is_wanted = [&](const Record& r) {
      return set == nullptr || set->Has(std::get<1>(r), std::get<2>(r));
    };
    std::erase_if(expected, [&](const Record& r) { return !is_wanted(r); });
    rt::TextFile file;
    ChunkDevice device(text, 90, static_cast<unsigned>(rng()));
    if (disk) {
      OpenDisk(file, text);
    } else {
      rt::BindDevice(file, &device, rt::FileMode::kInput);
    }
    const bool counted = disk && set == nullptr;
    ReminderBatch batch;
    while (ReadReminders(file, &batch, set)) {
      size_t in_batch = 0;
      for (const PlainRecordView& r : batch) {
        ++in_batch;
        got.emplace_back(std::string(r.message, r.length), r.month, r.day);
      }
      ASSERT_GT(in_batch, 0u);
      if (in_batch > 1 && counted) batched += in_batch;
    }
    ASSERT_EQ(rt::TakeIOResult(), 0);
    rt::Close(file);
    std::erase_if(got, [&](const Record& r) { return !is_wanted(r); });
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) ASSERT_EQ(got[i], expected[i]) << i;
    if (counted) records += expected.size();
  }
  // From the disk's large buffer, most records came many to a batch.
  EXPECT_GT(batched, records / 2);
}

}  // namespace
