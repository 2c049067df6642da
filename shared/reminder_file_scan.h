// The quick reading of the reminder file: records that stand plain and whole in the bytes
// the text file has read ahead (the message not empty and ended by CR, the month and the
// day each a valid number first on its line) are read or passed over where they stand.
// Either gives what the step-by-step reading (ReadLine, ReadInteger, each followed by
// SkipToNextLine) would give; anything else is left to it, with nothing consumed.
#ifndef SHARED_REMINDER_FILE_SCAN_H_
#define SHARED_REMINDER_FILE_SCAN_H_

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string>

#include "shared/runtime.h"

// The record ahead, its month and day as read (all 32 bits); false when it is not plain
// and whole in the buffer.
bool ReadPlainRecord(rt::TextFile& f, std::string* message, int32_t numbers[2],
                     size_t max_length = rt::kLineMax);
// Passes over the plain, whole records ahead whose month and day, each taken as a 16-bit
// field, are not both those wanted, without copying their messages; stops before the
// first record that is wanted or that needs the step-by-step reading. How many it passed.
size_t SkipPlainRecordsNotOn(rt::TextFile& f, const int32_t wanted[2],
                             size_t max_length = rt::kLineMax);

// Months and days from 0 to 99 (the range of a record's plain number lines).
class MonthDaySet {
 public:
  void Add(int32_t month, int32_t day) {
    if (InRange(month) && InRange(day)) bits_.set(size_t(month * 100 + day));
  }
  bool Has(int32_t month, int32_t day) const {
    return InRange(month) && InRange(day) && bits_.test(size_t(month * 100 + day));
  }

 private:
  static bool InRange(int32_t v) { return v >= 0 && v <= 99; }
  std::bitset<100 * 100> bits_;
};


// A plain record read where it stands in the text file's buffer: its message is valid until
// the file is next read from.
struct PlainRecordView {
  const char* message;
  uint32_t length;
  int16_t month;  // the low 16 bits of each number, as the record reader keeps them
  int16_t day;
};
// Reads the plain, whole records ahead into out, at most room of them, passing over those
// whose month and day are not in *wanted (none when wanted is null) without copying them;
// stops before the first record that needs the step-by-step reading. How many it read.
size_t ReadPlainRecords(rt::TextFile& f, const MonthDaySet* wanted, PlainRecordView* out,
                        size_t room, size_t max_length = rt::kLineMax);

#endif  // SHARED_REMINDER_FILE_SCAN_H_
