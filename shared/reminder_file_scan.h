// The quick reading of the reminder file, an accelerator of the one definition of the
// format (ReadRecordBySteps, reminder_file_format.h): records that stand plain and whole in
// a window of bytes ahead (the message not empty and ended by CR, the month and the day each
// a valid number first on its line, ended by CR) are taken where they stand. What it takes
// reads as the definition reads it; anything else it declines, having taken nothing, and the
// definition reads it. The window is a text file's buffer or a file's bytes in memory
// (rt::Buffered, rt::TextInMemory::Buffered); each function returns how many of its bytes it
// took, and the caller takes them from the text.
#ifndef SHARED_REMINDER_FILE_SCAN_H_
#define SHARED_REMINDER_FILE_SCAN_H_

#include <bitset>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "shared/runtime.h"
#include "shared/text_read.h"

// The record at the window's start: its message where it stands, its month and day as read
// (all 32 bits). 0 when it is not plain and whole there.
size_t TakePlainRecord(rt::BufferedBytes window, std::string_view* message, int32_t numbers[2],
                       size_t max_length = rt::kLineMax);
// Passes over the plain, whole records whose month and day, each taken as a 16-bit field,
// are not both those wanted, without copying their messages; stops before the first record
// that is wanted or that needs the definition. *passed gets how many it passed over.
size_t PassPlainRecordsNotOn(rt::BufferedBytes window, const int32_t wanted[2], size_t* passed,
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

// A plain record read where it stands in the window: its message is valid as long as the
// window's bytes (for a text file, until the file is next read from).
struct PlainRecordView {
  const char* message;
  uint32_t length;
  int16_t month;  // the low 16 bits of each number, as the record reader keeps them
  int16_t day;
};
// Reads the plain, whole records into out, at most room of them, passing over those whose
// month and day are not in *wanted (none when wanted is null) without copying them; stops
// before the first record that needs the definition. *kept gets how many it read into out.
size_t TakePlainRecords(rt::BufferedBytes window, const MonthDaySet* wanted,
                        PlainRecordView* out, size_t room, size_t* kept,
                        size_t max_length = rt::kLineMax);

#endif  // SHARED_REMINDER_FILE_SCAN_H_
