// The record format of "data.dat", defined here once. A record is three lines (the message,
// the month, the day); the data ends at the first empty message line. ReadRecordBySteps is
// the definition of how records read; every other reading of records is an accelerator that
// must give what it gives (the quick reading of reminder_file_scan, which ReadRecord tries
// first), and the reminder file fuzz target holds each of them to it. PutRecord is the one
// writer of a record's bytes: the append, and every change that writes the file whole.
#ifndef SHARED_REMINDER_FILE_FORMAT_H_
#define SHARED_REMINDER_FILE_FORMAT_H_

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "shared/reminder_file_scan.h"
#include "shared/runtime.h"
#include "shared/text_read.h"

struct ReminderRecord {
  std::string message;  // 0 to 255 characters
  int16_t month = 0;
  int16_t day = 0;
};

enum class RecordRead { kRecord, kEndOfData, kFailed };

// One record read from a text by the run time's text rules, step by step:
// 1. the message line: its first 255 characters, then the rest of the line passed over;
// 2. an empty message is the end of data (a blank line, a Ctrl-Z or the physical end there);
// 3. the month, then the day: each the next number (it may stand on a later line), its low
//    16 bits kept, then the rest of the line it stood in passed over.
// The text gives ReadLine(Line*, max_length), SkipToNextLine(), ReadInteger() and
// Checked(), the check after each step: false when the step failed, which ends the reading.
template <typename Text, typename Line>
RecordRead ReadRecordBySteps(Text& text, Line* message, int16_t* month, int16_t* day) {
  text.ReadLine(message, rt::kLineMax);
  text.SkipToNextLine();
  if (!text.Checked()) return RecordRead::kFailed;
  if (message->empty()) return RecordRead::kEndOfData;
  for (int16_t* field : {month, day}) {
    *field = static_cast<int16_t>(text.ReadInteger());  // the low 16 bits
    text.SkipToNextLine();
    if (!text.Checked()) return RecordRead::kFailed;
  }
  return RecordRead::kRecord;
}

// A line into the caller's storage: a string keeps its capacity from record to record (a
// shorter line only moves its end), a view points into the bytes.
inline void SetLine(std::string* line, std::string_view text) {
  line->resize(text.size());
  std::memcpy(line->data(), text.data(), text.size());
}
inline void SetLine(std::string_view* line, std::string_view text) { *line = text; }

// One record: taken by the quick reading where it stands plain and whole in the bytes ahead
// (the text's Buffered and TakeBuffered), else read by the definition.
template <typename Text, typename Line>
RecordRead ReadRecord(Text& text, Line* message, int16_t* month, int16_t* day) {
  std::string_view plain;
  int32_t numbers[2];
  if (size_t taken = TakePlainRecord(text.Buffered(), &plain, numbers)) {
    SetLine(message, plain);
    *month = static_cast<int16_t>(numbers[0]);  // the low 16 bits
    *day = static_cast<int16_t>(numbers[1]);
    text.TakeBuffered(taken);
    return RecordRead::kRecord;
  }
  return ReadRecordBySteps(text, message, month, day);
}

// The two texts records are read from. A text file the caller holds open, each step
// followed by the I/O check, so that a failure ends the program with its report:
class CheckedFile {
 public:
  explicit CheckedFile(rt::TextFile& file) : file_(file) {}
  void ReadLine(std::string* line, size_t max_length) { rt::ReadLine(file_, line, max_length); }
  void SkipToNextLine() { rt::SkipToNextLine(file_); }
  int32_t ReadInteger() { return rt::ReadInteger(file_); }
  bool Checked() {
    rt::IOCheck();
    return true;
  }
  rt::BufferedBytes Buffered() { return rt::Buffered(file_); }
  void TakeBuffered(size_t n) { rt::TakeBuffered(file_, n); }

 private:
  rt::TextFile& file_;
};
// And a file's bytes in memory, where a failure (a number that is none) ends the reading
// with its error kept (error()):
class RecordBytes : public rt::TextInMemory {
 public:
  using TextInMemory::TextInMemory;
  bool Checked() const { return error() == 0; }
};

// A record's bytes as written, put after *out: the message unchanged, then the month and the
// day in decimal ("-" before a negative value, no zeros in front), each line ended by CR LF.
void PutRecord(std::string* out, std::string_view message, int16_t month, int16_t day);

#endif  // SHARED_REMINDER_FILE_FORMAT_H_
