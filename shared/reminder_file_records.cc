#include "shared/reminder_file_records.h"

#include "host/dos/dos.h"
#include "shared/number_reader.h"
#include "shared/reminder_file.h"
#include "shared/runtime.h"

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
  while (at_ - from < rt::kLineMax && Peek() != kCR && Peek() != rt::kCtrlZ) ++at_;
  *line = bytes_.substr(from, at_ - from);
}

void ReminderScanner::SkipToNextLine() {
  while (Peek() != kCR && Peek() != rt::kCtrlZ) ++at_;
  if (Peek() != kCR) return;
  ++at_;
  if (Peek() == kLF) ++at_;
}

int16_t ReminderScanner::ReadNumberLine() {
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

int DaysInMonth(int month) {
  static constexpr int kDays[] = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return month >= 1 && month <= 12 ? kDays[month - 1] : 0;
}

bool IsPossibleDate(int month, int day) { return day >= 1 && day <= DaysInMonth(month); }

int ReadWholeReminderFile(std::string* bytes) {
  uint16_t handle = 0;
  if (int error = dos::Open(kReminderFileName, dos::Access::kRead, &handle)) return error;
  int64_t size = 0;
  int error = dos::Seek(handle, 0, dos::Whence::kEnd, &size);
  if (!error) error = dos::Seek(handle, 0, dos::Whence::kStart, nullptr);
  bytes->clear();
  if (!error && size > 0) bytes->reserve(size_t(size));
  constexpr size_t kChunk = size_t(1) << 20;
  while (!error) {
    const size_t had = bytes->size();
    bytes->resize(had + kChunk);
    size_t got = 0;
    error = dos::Read(handle, bytes->data() + had, kChunk, &got);
    bytes->resize(had + got);
    if (got == 0) break;
  }
  const int closed = dos::Close(handle);
  return error ? error : closed;
}
