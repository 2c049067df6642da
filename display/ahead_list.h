// The reminders of the days ahead as text for other programs: one line a due reminder,
// "friday-3/9/2029<TAB>dentist", sorted by date and then by their order in the file.
#ifndef DISPLAY_AHEAD_LIST_H_
#define DISPLAY_AHEAD_LIST_H_

#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "display/due_dates.h"
#include "host/dos/dos.h"
#include "host/dos/memory.h"
#include "shared/plain_text.h"
#include "shared/reminder_file_scan.h"

// The days from first on (first is day 1), each with the messages due on it. It holds no
// more than the messages, each with its length, and at most a chunk of room a day and a
// slab.
class AheadList {
 public:
  AheadList(const dos::Date& first, int days, LeapDay leap_day);

  // A record read from the file: its message kept for each day it is due on.
  void Add(int32_t month, int32_t day, std::string_view message) {
    const DueDays::Days& due = due_.On(month, day);
    for (int i = 0; i < due.count; ++i) Keep(&tails_[size_t(due.day[i])], message);
  }
  // The months and days due on some day of the list.
  const MonthDaySet& DueDates() const { return due_.Dates(); }
  // Whether a message is kept for the day (0 is the first).
  bool HasReminders(int day) const { return tails_[size_t(day)].first != nullptr; }
  // Every line in the charset of plain, by date, each ended by LF, handed to write a part at
  // a time.
  template <typename Write>
  void Lines(const plain::PlainText& plain, Write write) const;

 private:
  static constexpr size_t kPart = 256 * 1024;
  // A day's messages, each a length byte and its characters, in a chain of chunks that are
  // never moved; a length of 0 stands after the last message of a chunk.
  static constexpr size_t kChunk = 4096;
  // Chunks are taken from slabs: a small one first, for the usual few days' reminders, then
  // huge pages, as a year of a large file fills many.
  static constexpr size_t kFirstSlab = 64 * kChunk;
  static constexpr size_t kSlab = dos::kHugePage;
  struct Chunk {
    Chunk* next;
    char bytes[kChunk - sizeof(Chunk*)];
  };
  struct Tail {  // where a day's next message goes
    char* at = nullptr;
    char* limit = nullptr;
    Chunk* first = nullptr;
    Chunk* last = nullptr;
  };

  void Keep(Tail* tail, std::string_view message) {
    const size_t size = 1 + message.size();  // a message holds at most 255 characters
    if (size_t(tail->limit - tail->at) < size + 1) NextChunk(tail);  // room for the end mark
    char* to = tail->at;
    *to = char(uint8_t(message.size()));
    CopyShort(to + 1, message.data(), message.size());
    to[size] = 0;  // the chunk's end, until the next message
    tail->at = to + size;
  }
  // A few bytes copied in words that may overlap, as messages are short.
  static void CopyShort(char* to, const char* from, size_t n) {
    if (n >= 8) {
      for (size_t at = 0; at + 8 < n; at += 8) std::memcpy(to + at, from + at, 8);
      std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
      std::memcpy(to, from, 4);
      std::memcpy(to + n - 4, from + n - 4, 4);
    } else {
      for (size_t at = 0; at < n; ++at) to[at] = from[at];
    }
  }
  [[gnu::noinline]] void NextChunk(Tail* tail);

  DueDays due_;
  // "friday-3/9/2029<TAB>", in room of a fixed size so that it is copied in place.
  static constexpr size_t kDateRoom = 32;
  struct DateText {
    char bytes[kDateRoom];
    size_t size;
  };
  std::vector<DateText> date_texts_;
  std::vector<Tail> tails_;  // each day's
  std::vector<dos::MemoryBlock> slabs_;
  size_t slab_used_ = 0;  // of the last slab
  size_t slab_size_ = 0;
};

template <typename Write>
void AheadList::Lines(const plain::PlainText& plain, Write write) const {
  // Room for one more line past the part: its date, 255 characters at their widest, LF.
  constexpr size_t kLongestLine = kDateRoom + 255 * plain::PlainText::kWidest + 1;
  std::vector<char> part(kPart + kLongestLine);
  char* const start = part.data();
  char* end = start;
  for (size_t day = 0; day < tails_.size(); ++day) {
    const DateText& date = date_texts_[day];
    for (const Chunk* chunk = tails_[day].first; chunk != nullptr; chunk = chunk->next) {
      for (const char* kept = chunk->bytes; *kept != 0;) {
        const size_t length = uint8_t(*kept);
        std::memcpy(end, date.bytes, kDateRoom);
        end = plain.Put(std::string_view(kept + 1, length), end + date.size);
        *end++ = '\n';
        kept += 1 + length;
        if (size_t(end - start) >= kPart) {
          write(std::string_view(start, size_t(end - start)));
          end = start;
        }
      }
    }
  }
  write(std::string_view(start, size_t(end - start)));
}

// The records of data.dat due on the list's days, read into it by the display's rules; a
// run-time error ends the program.
void ReadDueReminders(AheadList* list);
// The list's lines on standard output; a write that fails ends the program.
void WriteAheadLines(const AheadList& list);

// daymind --ahead: the reminders of the `days` days from today on standard output, then the
// end of the program. The file is read by the display's rules; a run-time error is reported
// on standard error and nothing is written.
[[noreturn]] void ListRemindersAhead(int days, LeapDay leap_day);

#endif  // DISPLAY_AHEAD_LIST_H_
