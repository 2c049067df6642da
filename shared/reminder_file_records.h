// The records of "data.dat" read from its bytes in memory, as ReadReminder reads them, with
// where each one stands in the file: for exporting records and for removing single ones
// while every other byte of the file stays as it was.
#ifndef SHARED_REMINDER_FILE_RECORDS_H_
#define SHARED_REMINDER_FILE_RECORDS_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "shared/reminder_file.h"

struct RecordInFile {
  std::string_view message;  // into the file's bytes: 1 to 255 characters
  int16_t month = 0;
  int16_t day = 0;
  size_t start = 0;  // the record's bytes: from its message line
  size_t end = 0;    // to behind the line end of its day line
};

// Whether a record the scanner read from bytes has its three lines: the bytes may end
// inside its day line, not before it (the reader takes a missing number as 0).
bool HasItsThreeLines(const RecordInFile& record, std::string_view bytes);

// The records of a file's bytes in memory, read as ReadReminder reads them (ReadRecord).
class ReminderScanner {
 public:
  explicit ReminderScanner(std::string_view bytes) : text_(bytes) {}
  // The next record; false at the end of data, or at a number that is none (error()).
  bool Next(RecordInFile* record);
  // 0, or the run-time error that ended the reading (106, a bad number).
  int error() const { return text_.error(); }

 private:
  RecordBytes text_;
};

// The whole of "data.dat"; 0 or the DOS error of the open or a read.
int ReadWholeReminderFile(std::string* bytes);

// Takes the records numbered (from 1, in file order) in `numbers` out of the file's bytes,
// in place, every other byte kept, the bytes after the end of data too; *removed gets the
// records taken out with their numbers, in file order. Nothing changes when a number is
// not one of the file's records (kNoSuchRecord, *missing is that number), when the bytes
// left would read otherwise than the records kept (kWouldChange: a line ended by a lone CR
// would take the LF that begins the next one), or when the file ends in a bad number
// (kInvalidNumericFormat).
enum class Removal { kDone, kNoSuchRecord, kWouldChange, kInvalidNumericFormat };
Removal TakeOutRecords(std::string* bytes, const std::vector<size_t>& numbers,
                       std::vector<std::pair<size_t, ReminderRecord>>* removed, size_t* missing);

// The file's bytes with the records appended as the append writes them (PutRecord): after
// the data, over a Ctrl-Z among the last 128 bytes and what follows it, a last line without
// its line end ended first. For every change that adds records to the file written whole.
std::string WithRecordsAppended(std::string_view bytes, const std::vector<ReminderRecord>& records);

#endif  // SHARED_REMINDER_FILE_RECORDS_H_
