// The reminders of the days ahead as text for other programs: one line a due reminder,
// "friday-3/9/2029<TAB>dentist", sorted by date and then by their order in the file.
#ifndef DISPLAY_AHEAD_LIST_H_
#define DISPLAY_AHEAD_LIST_H_

#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "display/due_dates.h"
#include "host/dos/dos.h"
#include "shared/plain_text.h"
#include "shared/reminder_file_scan.h"

// The days from first on (first is day 1), each with the messages due on it. It holds no
// more than the messages, each with its length.
class AheadList {
 public:
  AheadList(const dos::Date& first, int days, LeapDay leap_day);

  // A record read from the file: its message kept for each day it is due on.
  void Add(int32_t month, int32_t day, std::string_view message);
  // The months and days due on some day of the list.
  const MonthDaySet& DueDates() const { return due_dates_; }
  // Every line in the charset of plain, by date, each ended by LF, handed to write a part at
  // a time; write returns false to stop.
  template <typename Write>
  void Lines(const plain::PlainText& plain, Write write) const;

 private:
  static constexpr int kMostDaysAMonthDay = 3;  // 366 days hold a date at most twice
  static constexpr size_t kPart = 64 * 1024;
  // A day's messages, each a length byte and its characters, in blocks that are never
  // moved: a block is filled before the next is taken, so they hold little unused room.
  static constexpr size_t kBlock = 4096;
  struct Block {
    std::unique_ptr<char[]> bytes;
    size_t used = 0;
  };
  struct Days {
    int count = 0;
    int day[kMostDaysAMonthDay];
  };
  Days due_[13][32];  // the days a record of [month][day] is due on
  MonthDaySet due_dates_;
  // "friday-3/9/2029<TAB>", in room of a fixed size so that it is copied in place.
  static constexpr size_t kDateRoom = 32;
  struct DateText {
    char bytes[kDateRoom];
    size_t size;
  };
  std::vector<DateText> date_texts_;
  std::vector<std::vector<Block>> messages_;     // each day's
};

template <typename Write>
void AheadList::Lines(const plain::PlainText& plain, Write write) const {
  // Room for one more line past the part: its date, 255 characters at their widest, LF.
  constexpr size_t kLongestLine = kDateRoom + 255 * plain::PlainText::kWidest + 1;
  std::vector<char> part(kPart + kLongestLine);
  char* const start = part.data();
  char* end = start;
  for (size_t day = 0; day < messages_.size(); ++day) {
    const DateText& date = date_texts_[day];
    for (const Block& block : messages_[day]) {
      const char* kept = block.bytes.get();
      for (size_t at = 0; at < block.used;) {
        const size_t length = uint8_t(kept[at]);
        std::memcpy(end, date.bytes, kDateRoom);
        end = plain.Put(std::string_view(kept + at + 1, length), end + date.size);
        *end++ = '\n';
        at += 1 + length;
        if (size_t(end - start) >= kPart) {
          if (!write(std::string_view(start, size_t(end - start)))) return;
          end = start;
        }
      }
    }
  }
  write(std::string_view(start, size_t(end - start)));
}

// daymind --ahead: the reminders of the `days` days from today on standard output, then the
// end of the program. The file is read by the display's rules; a run-time error is reported
// on standard error and nothing is written.
[[noreturn]] void ListRemindersAhead(int days, LeapDay leap_day);

#endif  // DISPLAY_AHEAD_LIST_H_
