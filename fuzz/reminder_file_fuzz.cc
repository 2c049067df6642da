// The reminder file reader on any file: the records read and the error that ends the scan,
// against a model of the file format. The file reaches the run time in pieces of a size the
// input picks (1 to 128 bytes, or alternating with single bytes), so records, line ends and
// numbers fall across every buffer boundary.
//
// Input: one control byte (bits 0-6: piece size - 1; bit 7: every other piece one byte),
// then the file.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/number_model.h"
#include "shared/reminder_file.h"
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

struct Record {
  std::string message;
  int16_t month, day;
};

// What reading the file must give: its records up to the end of data and the error that
// ends the scan before it (0 or 106). Nothing at or after the first Ctrl-Z is read.
struct Scan {
  std::vector<Record> records;
  int error = 0;
  int failing_field = 0;  // 1 month, 2 day, of the record after the last one read
  bool at_end = false;    // the data ended at Ctrl-Z or the physical end, not a blank line
};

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
          scan.failing_field = field;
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

void Compare(const ReminderRecord& got, const Record& want, size_t index) {
  if (got.message != want.message) Fail("message differs", index);
  if (got.month != want.month) Fail("month differs", index);
  if (got.day != want.day) Fail("day differs", index);
}

// The same file read in batches: the records the model reads, in order, and nothing after
// them where the data ends without error. A batch is taken only while the model has a
// record to come, so a bad number is never reached (it would end this process).
void CompareBatches(std::string_view file, const uint8_t control, const Scan& want) {
  rt::TakeIOResult();
  PieceDevice device(file, size_t{control & 0x7Fu} + 1, control & 0x80);
  rt::TextFile f;
  rt::BindDevice(f, &device, rt::FileMode::kInput);
  ReminderBatch batch;
  size_t i = 0;
  while (i < want.records.size()) {
    if (!ReadReminders(f, &batch)) Fail("batches: end of data too early", i);
    for (const PlainRecordView& view : batch) {
      if (i == want.records.size()) Fail("batches: a record where the data ends", i);
      Compare({std::string(view.message, view.length), view.month, view.day}, want.records[i], i);
      ++i;
    }
  }
  if (want.error == 0 && ReadReminders(f, &batch)) Fail("batches: a record after the data", i);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  const Scan want = Model(file).Run();
  CompareBatches(file, data[0], want);

  rt::TakeIOResult();
  PieceDevice device(file, size_t{data[0] & 0x7Fu} + 1, data[0] & 0x80);
  rt::TextFile f;
  rt::BindDevice(f, &device, rt::FileMode::kInput);

  // Records the model reads without error go through the reader itself: an error there
  // ends this process through the I/O check, which the fuzzer reports.
  ReminderRecord got;
  for (size_t i = 0; i < want.records.size(); ++i) {
    if (!ReadReminder(f, &got)) Fail("end of data too early", i);
    Compare(got, want.records[i], i);
  }
  const size_t next = want.records.size();
  if (want.error == 0) {
    if (ReadReminder(f, &got)) Fail("a record where the data ends", next);
    // Past Ctrl-Z or the physical end every read meets the end again.
    for (int again = 0; want.at_end && again < 3; ++again)
      if (ReadReminder(f, &got)) Fail("a record after the end of the file", next);
    return 0;
  }

  // The record that fails, step by step as the reader takes it, to see the error arise.
  std::string message = rt::ReadLine(f, rt::kLineMax);
  rt::SkipToNextLine(f);
  if (message.empty() || rt::IOResult() != 0) Fail("message line of the failing record", next);
  (void)rt::ReadInteger(f);
  rt::SkipToNextLine(f);
  if (want.failing_field == 2) {
    if (rt::IOResult() != 0) Fail("month of the failing record", next);
    (void)rt::ReadInteger(f);
  }
  if (rt::TakeIOResult() != rt::kInvalidNumericFormat) Fail("no error 106 where a number is bad", next);
  return 0;
}
