#include "shared/reminder_file_records.h"

#include <algorithm>
#include <cstring>

#include "host/dos/dos.h"
#include "shared/number_reader.h"
#include "shared/reminder_file.h"
#include "shared/runtime.h"
#include "shared/text_read.h"

namespace {

constexpr uint8_t kCR = 13;
constexpr uint8_t kLF = 10;

// The scanner as a byte source of the number reader.
class ScannerSource {
 public:
  ScannerSource(std::string_view bytes, size_t* at) : bytes_(bytes), at_(at) {}
  uint8_t Peek() const { return *at_ < bytes_.size() ? uint8_t(bytes_[*at_]) : rt::kCtrlZ; }
  void Next() { ++*at_; }

 private:
  std::string_view bytes_;
  size_t* at_;
};

}  // namespace

// The physical end reads as Ctrl-Z; nothing ever passes over a Ctrl-Z.
uint8_t ReminderScanner::Peek() const {
  return at_ < bytes_.size() ? uint8_t(bytes_[at_]) : rt::kCtrlZ;
}

void ReminderScanner::ReadLine(std::string_view* line) {
  const size_t from = at_;
  // The line's end looked for without the end-of-file test of Peek.
  const size_t limit = std::min(bytes_.size(), at_ + rt::kLineMax);
  at_ += rt::FindLineStop(reinterpret_cast<const uint8_t*>(bytes_.data()) + at_, limit - at_);
  *line = bytes_.substr(from, at_ - from);
}

void ReminderScanner::SkipToNextLine() {
  while (Peek() != kCR && Peek() != rt::kCtrlZ) ++at_;
  if (Peek() != kCR) return;
  ++at_;
  if (Peek() == kLF) ++at_;
}

int16_t ReminderScanner::ReadNumberLine() {
  // The form the editor writes: an optional minus, up to 9 digits, CR.
  size_t at = at_;
  const bool negative = Peek() == '-';
  if (negative) ++at;
  int32_t plain = 0;
  const size_t digits_from = at;
  while (at < bytes_.size() && at - digits_from < 9 && bytes_[at] >= '0' && bytes_[at] <= '9')
    plain = plain * 10 + (bytes_[at++] - '0');
  if (at > digits_from && at < bytes_.size() && bytes_[at] == char(kCR)) {
    at_ = at + 1;
    if (Peek() == kLF) ++at_;
    return static_cast<int16_t>(negative ? -plain : plain);  // the low 16 bits
  }
  ScannerSource source(bytes_, &at_);
  int32_t value = 0;
  error_ = rt::ReadNumber(source, &value);
  SkipToNextLine();
  return static_cast<int16_t>(value);  // the low 16 bits
}

bool ReminderScanner::Next(RecordInFile* record) {
  if (error_) return false;
  record->start = at_;
  ReadLine(&record->message);
  SkipToNextLine();
  if (record->message.empty()) return false;
  record->month = ReadNumberLine();
  if (error_) return false;
  record->day = ReadNumberLine();
  if (error_) return false;
  record->end = at_;
  return true;
}

int ReadWholeReminderFile(std::string* bytes) {
  uint16_t handle = 0;
  if (int error = dos::Open(kReminderFileName, dos::Access::kRead, &handle)) return error;
  const int error = dos::ReadWhole(handle, bytes);
  const int closed = dos::Close(handle);
  return error ? error : closed;
}

Removal TakeOutRecords(std::string* bytes, const std::vector<size_t>& numbers,
                       std::vector<std::pair<size_t, ReminderRecord>>* removed, size_t* missing) {
  size_t highest = 0;
  for (size_t number : numbers) highest = std::max(highest, number);
  std::vector<bool> wanted(highest + 1, false);
  for (size_t number : numbers) wanted[number] = true;
  // The spans of the records to take out, found before anything changes.
  struct Span {
    size_t start, end;
  };
  std::vector<Span> spans;
  std::vector<std::pair<size_t, ReminderRecord>> taken;
  ReminderScanner scanner(*bytes);
  RecordInFile record;
  size_t count = 0;
  while (scanner.Next(&record)) {
    if (++count > highest || !wanted[count]) continue;
    spans.push_back({record.start, record.end});
    taken.push_back({count, {std::string(record.message), record.month, record.day}});
  }
  if (scanner.error()) return Removal::kInvalidNumericFormat;
  for (size_t number : numbers) {
    if (number < 1 || number > count) {
      *missing = number;
      return Removal::kNoSuchRecord;
    }
  }
  // Records taken out one after another leave one gap.
  std::vector<Span> gaps;
  for (const Span& span : spans) {
    if (!gaps.empty() && gaps.back().end == span.start)
      gaps.back().end = span.end;
    else
      gaps.push_back(span);
  }
  // Where the bytes before a gap end in a lone CR, an LF after it would join that line.
  for (const Span& gap : gaps) {
    const bool lone_cr = gap.start > 0 && (*bytes)[gap.start - 1] == char(kCR);
    if (lone_cr && gap.end < bytes->size() && (*bytes)[gap.end] == char(kLF))
      return Removal::kWouldChange;
  }
  size_t to = gaps.empty() ? bytes->size() : gaps[0].start;
  for (size_t i = 0; i < gaps.size(); ++i) {
    const size_t from = gaps[i].end;
    const size_t until = i + 1 < gaps.size() ? gaps[i + 1].start : bytes->size();
    std::memmove(bytes->data() + to, bytes->data() + from, until - from);
    to += until - from;
  }
  bytes->resize(to);
  *removed = std::move(taken);
  return Removal::kDone;
}

std::string WithRecordsAppended(std::string_view bytes,
                                const std::vector<ReminderRecord>& records) {
  const size_t tail = bytes.size() > rt::kAppendLookBack ? bytes.size() - rt::kAppendLookBack : 0;
  const size_t mark = bytes.find(char(rt::kCtrlZ), tail);
  std::string appended(bytes.substr(0, mark));
  // A last line without its line end is ended first, as the append does.
  if (!rt::EndsALine(appended.data(), appended.size(), true)) appended += "\r\n";
  for (const ReminderRecord& record : records) {
    appended += record.message;
    appended +=
        "\r\n" + std::to_string(record.month) + "\r\n" + std::to_string(record.day) + "\r\n";
  }
  return appended;
}
