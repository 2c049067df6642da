// Every reader of the reminder file on any file, held to the one definition of the format
// (ReadRecordBySteps), and the definition held to a model of the documents' rules. The
// readers: the definition on the text file and on the bytes in memory; ReadReminder; the
// batches, with a set of dates and without; the skip of records not due, with ReadReminder
// after it; the scanner of the bytes in memory with where each record stands. The file
// reaches the run time in pieces of a size the input picks (1 to 128 bytes, or alternating
// with single bytes), so records, line ends and numbers fall across every buffer boundary.
//
// Input: one control byte (bits 0-6: piece size - 1; bit 7: every other piece one byte),
// then the file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/number_model.h"
#include "shared/reminder_file.h"
#include "shared/reminder_file_records.h"
#include "shared/runtime.h"

namespace {

constexpr uint8_t kCr = 13, kLf = 10, kCtrlZ = 26;

void Fail(const char* what, size_t record) {
  fprintf(stderr, "reminder file: %s (record %zu)\n", what, record);
  abort();
}

// The file handed over in pieces; after the last byte, the physical end.
class PieceDevice : public rt::TextDevice {
 public:
  PieceDevice(std::string_view bytes, size_t piece, bool alternate)
      : bytes_(bytes), piece_(piece), alternate_(alternate) {}
  int Fill(uint8_t* buffer, size_t capacity, size_t* got) override {
    size_t n = (alternate_ && (fills_++ & 1)) ? 1 : piece_;
    n = std::min({n, capacity, bytes_.size() - at_});
    memcpy(buffer, bytes_.data() + at_, n);
    at_ += n;
    *got = n;
    return 0;
  }
  int Flush(const uint8_t*, size_t) override { return 0; }

 private:
  std::string_view bytes_;
  size_t piece_;
  bool alternate_;
  size_t at_ = 0;
  size_t fills_ = 0;
};

using Record = ReminderRecord;

// What reading the file gives: its records up to the end of data and the error that ends
// the reading before it (0 or 106). Nothing at or after the first Ctrl-Z is read.
struct Scan {
  std::vector<Record> records;
  int error = 0;
  bool at_end = false;  // the data ended at Ctrl-Z or the physical end, not a blank line
};

// The documents' rules written plainly, sharing nothing with the run time but the number
// model: the check on the definition.
class Model {
 public:
  explicit Model(std::string_view file) : text_(file.substr(0, file.find(char(kCtrlZ)))) {}

  Scan Run() {
    Scan scan;
    for (;;) {
      Record record;
      scan.at_end = at_ == text_.size();
      record.message = Line();
      SkipLine();
      if (record.message.empty()) return scan;
      for (int field = 1; field <= 2; ++field) {
        int32_t value = 0;
        if (!Number(&value)) {
          scan.error = rt::kInvalidNumericFormat;
          return scan;
        }
        SkipLine();
        (field == 1 ? record.month : record.day) = static_cast<int16_t>(value);
      }
      scan.records.push_back(record);
    }
  }

 private:
  std::string Line() {
    size_t start = at_;
    while (at_ < text_.size() && text_[at_] != char(kCr) && at_ - start < rt::kLineMax) ++at_;
    return std::string(text_.substr(start, at_ - start));
  }
  void SkipLine() {
    while (at_ < text_.size() && text_[at_] != char(kCr)) ++at_;
    if (at_ == text_.size()) return;
    ++at_;
    if (at_ < text_.size() && text_[at_] == char(kLf)) ++at_;
  }
  bool Number(int32_t* value) {
    while (at_ < text_.size() && static_cast<uint8_t>(text_[at_]) <= ' ') ++at_;
    *value = 0;
    if (at_ == text_.size()) return true;
    size_t start = at_;
    while (at_ < text_.size() && static_cast<uint8_t>(text_[at_]) > ' ') ++at_;
    return fuzz_model::ParseNumber(text_.substr(start, std::min(at_ - start, size_t{32})), value);
  }

  std::string_view text_;
  size_t at_ = 0;
};

void Compare(const Record& got, const Record& want, size_t index) {
  if (got.message != want.message) Fail("message differs", index);
  if (got.month != want.month) Fail("month differs", index);
  if (got.day != want.day) Fail("day differs", index);
}

void Compare(const Scan& got, const Scan& want, const char* what) {
  if (got.records.size() != want.records.size()) Fail(what, got.records.size());
  for (size_t i = 0; i < got.records.size(); ++i) Compare(got.records[i], want.records[i], i);
  if (got.error != want.error) Fail(what, got.records.size());
}

// The file opened for reading as a text file, handed over in pieces.
struct PieceFile {
  PieceFile(std::string_view bytes, uint8_t control)
      : device(bytes, size_t{control & 0x7Fu} + 1, control & 0x80) {
    rt::TakeIOResult();
    rt::BindDevice(file, &device, rt::FileMode::kInput);
  }
  PieceDevice device;
  rt::TextFile file;
};

// The text file as the definition reads it, a failure kept as the I/O result instead of
// ending the program.
class UncheckedFile {
 public:
  explicit UncheckedFile(rt::TextFile& file) : file_(file) {}
  void ReadLine(std::string* line, size_t max_length) { rt::ReadLine(file_, line, max_length); }
  void SkipToNextLine() { rt::SkipToNextLine(file_); }
  int32_t ReadInteger() { return rt::ReadInteger(file_); }
  bool Checked() const { return rt::IOResult() == 0; }

 private:
  rt::TextFile& file_;
};

Scan DefinitionOnFile(std::string_view file, uint8_t control) {
  PieceFile in(file, control);
  UncheckedFile text(in.file);
  Scan scan;
  Record record;
  RecordRead read;
  while ((read = ReadRecordBySteps(text, &record.message, &record.month, &record.day)) ==
         RecordRead::kRecord)
    scan.records.push_back(record);
  if (read == RecordRead::kFailed) scan.error = rt::TakeIOResult();
  return scan;
}

// The definition on the bytes in memory; *failing_start: where the record stands that a
// bad number ends the reading in.
Scan DefinitionInMemory(std::string_view file, size_t* failing_start) {
  RecordBytes text(file);
  Scan scan;
  std::string_view message;
  int16_t month = 0, day = 0;
  for (;;) {
    *failing_start = text.position();
    const RecordRead read = ReadRecordBySteps(text, &message, &month, &day);
    if (read != RecordRead::kRecord) break;
    scan.records.push_back({std::string(message), month, day});
  }
  scan.error = text.error();
  return scan;
}

// ReadReminder on the whole file: the records, then the end of data; or, where a number is
// bad, the definition reading on from where ReadReminder left the file meets it.
void CheckReadReminder(std::string_view file, uint8_t control, const Scan& want) {
  PieceFile in(file, control);
  Record got;
  for (size_t i = 0; i < want.records.size(); ++i) {
    if (!ReadReminder(in.file, &got)) Fail("end of data too early", i);
    Compare(got, want.records[i], i);
  }
  const size_t next = want.records.size();
  if (want.error == 0) {
    if (ReadReminder(in.file, &got)) Fail("a record where the data ends", next);
    // Past Ctrl-Z or the physical end every read meets the end again.
    for (int again = 0; want.at_end && again < 3; ++again)
      if (ReadReminder(in.file, &got)) Fail("a record after the end of the file", next);
    return;
  }
  UncheckedFile text(in.file);
  if (ReadRecordBySteps(text, &got.message, &got.month, &got.day) != RecordRead::kFailed ||
      rt::TakeIOResult() != want.error)
    Fail("no error where a number is bad", next);
}

// got, in order, is among want's records in their order (a greedy match finds it if so).
bool InOrderAmong(const std::vector<Record>& got, const std::vector<Record>& want) {
  size_t j = 0;
  for (const Record& record : got) {
    while (j < want.size() && (want[j].message != record.message || want[j].month != record.month ||
                               want[j].day != record.day))
      ++j;
    if (j++ == want.size()) return false;
  }
  return true;
}

// The batches on a file that ends without error: without a set, every record in order;
// with one, the records of its dates all there, any other only in its place.
void CheckBatches(std::string_view file, uint8_t control, const Scan& want,
                  const MonthDaySet* wanted) {
  PieceFile in(file, control);
  ReminderBatch batch;
  std::vector<Record> got;
  while (ReadReminders(in.file, &batch, wanted)) {
    if (batch.begin() == batch.end()) Fail("batches: an empty batch", got.size());
    for (const PlainRecordView& view : batch)
      got.push_back({std::string(view.message, view.length), view.month, view.day});
    if (got.size() > want.records.size()) Fail("batches: a record after the data", got.size());
  }
  if (rt::TakeIOResult() != 0) Fail("batches: a failure", got.size());
  auto in_set = [wanted](const Record& r) { return wanted == nullptr || wanted->Has(r.month, r.day); };
  std::vector<Record> due, got_due;
  std::copy_if(want.records.begin(), want.records.end(), std::back_inserter(due), in_set);
  std::copy_if(got.begin(), got.end(), std::back_inserter(got_due), in_set);
  Compare(Scan{got_due, 0, false}, Scan{due, 0, false}, "batches: the records of the set");
  if (!InOrderAmong(got, want.records)) Fail("batches: a record out of its place", got.size());
}

// The skip of records not on a date, each followed by ReadReminder: nothing passed over is
// due, and every record is either passed over or read, in order. The record a bad number
// ends the reading in is not read (it would end this process).
void CheckSkip(std::string_view file, uint8_t control, const Scan& want, uint16_t month,
               uint16_t day) {
  PieceFile in(file, control);
  const size_t n = want.records.size();
  Record got;
  for (size_t i = 0;;) {
    const size_t from = i;
    i += SkipRemindersNotOn(in.file, month, day);
    if (i > n) Fail("skip: past the end of data", i);
    for (size_t k = from; k < i; ++k)
      if (want.records[k].month == int32_t{month} && want.records[k].day == int32_t{day})
        Fail("skip: passed over a record that is due", k);
    if (i == n && want.error != 0) break;
    const bool read = ReadReminder(in.file, &got);
    if (i == n) {
      if (read) Fail("skip: a record where the data ends", i);
      break;
    }
    if (!read) Fail("skip: end of data too early", i);
    Compare(got, want.records[i], i);
    ++i;
  }
}

// The scanner of the bytes in memory: the records, the error, and each record's bytes from
// where the one before it ended.
void CheckScanner(std::string_view file, const Scan& want) {
  ReminderScanner scanner(file);
  RecordInFile record;
  Scan got;
  size_t at = 0;
  while (scanner.Next(&record)) {
    if (record.start != at || record.end <= record.start || record.end > file.size())
      Fail("scanner: where a record stands", got.records.size());
    at = record.end;
    got.records.push_back({std::string(record.message), record.month, record.day});
  }
  got.error = scanner.error();
  Compare(got, want, "scanner");
  // After a bad number, or past Ctrl-Z or the physical end, it stays at the end.
  if ((want.error != 0 || want.at_end) && scanner.Next(&record))
    Fail("scanner: a record after the end", got.records.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const uint8_t control = data[0];
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  const Scan model = Model(file).Run();
  Scan want = DefinitionOnFile(file, control);
  Compare(want, model, "the definition against the model");
  want.at_end = model.at_end;
  size_t failing_start = 0;
  Compare(DefinitionInMemory(file, &failing_start), want, "the definition in memory");

  CheckReadReminder(file, control, want);
  CheckScanner(file, want);
  // A date of the records, or one no record holds.
  const size_t n = want.records.size();
  const Record& middle = n > 0 ? want.records[n / 2] : Record{"", 3, 9};
  CheckSkip(file, control, want, uint16_t(middle.month), uint16_t(middle.day));
  // The batches read only the bytes before a record with a bad number, which end the data
  // there with the same records.
  const std::string_view clean = want.error ? file.substr(0, failing_start) : file;
  Scan clean_want = want;
  clean_want.error = 0;
  CheckBatches(clean, control, clean_want, nullptr);
  MonthDaySet wanted;
  wanted.Add(middle.month, middle.day);
  if (n > 0) wanted.Add(want.records[n - 1].month, want.records[n - 1].day);
  CheckBatches(clean, control, clean_want, &wanted);
  return 0;
}
