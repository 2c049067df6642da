/*
 * Finds the records of data.dat in its bytes in memory and edits those bytes. ReminderScanner
 * yields each record with its span, TakeOutRecords turns the spans of the wanted ones into gaps
 * and closes them, and WithRecordsAppended builds a new string. TakeOutRecords makes all its
 * checks before it moves a byte, so a refusal leaves the bytes and *removed as they were.
 */
#include "shared/reminder_file_records.h"

#include <algorithm>
#include <cstring>

#include "host/dos/dos.h"
#include "shared/reminder_file.h"
#include "shared/runtime.h"

namespace {

constexpr uint8_t kCR = 13;
constexpr uint8_t kLF = 10;

}  // namespace

bool ReminderScanner::Next(RecordInFile* record) {
  record->start = text_.position();
  if (ReadRecord(text_, &record->message, &record->month, &record->day) != RecordRead::kRecord)
    return false;
  record->end = text_.position();
  return true;
}

bool HasItsThreeLines(const RecordInFile& record, std::string_view bytes) {
  const std::string_view text = bytes.substr(record.start, record.end - record.start);
  size_t line_ends = 0, after = 0;
  // A third line needs at least one byte behind the second line end: "a\r\n1\r" gives after = 5,
  // which is the size, so false.
  for (size_t at = 0; at < text.size() && line_ends < 2; ++at)
    if (text[at] == '\r') {
      ++line_ends;
      after = at + 1 < text.size() && text[at + 1] == '\n' ? at + 2 : at + 1;
    }
  return line_ends == 2 && after < text.size();
}

int ReadWholeReminderFile(std::string* bytes) {
  uint16_t handle = 0;
  if (int error = dos::Open(kReminderFileName, dos::Access::kRead, &handle)) return error;
  const int error = dos::ReadWhole(handle, bytes);
  // The handle is closed after a failed read too, and the read's error wins over the close's.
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
    // The scan goes on past the highest number, so that count becomes the file's total and a bad
    // number further on is still found. The first test also keeps wanted[count] in range.
    if (++count > highest || !wanted[count]) continue;
    spans.push_back({record.start, record.end});
    // The message is copied because its view points into the bytes that the moves below overwrite.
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
  // Each stretch between gaps moves down to where the last one ended. With gaps 0 to 9 and 19 to
  // 28 in 33 bytes, bytes 9 to 19 go to 0 and 28 to 33 go to 10, leaving 15.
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
  const size_t count = std::min(bytes.size(), rt::kAppendTailBytes);
  const size_t from = bytes.size() - count;
  const rt::AppendPlace place = rt::PlaceOfAppend(bytes.data() + from, count, from == 0);
  // place.at counts from the start of the tail looked at, so from is added to it.
  std::string appended(bytes.substr(0, from + place.at));
  if (!place.at_line_start) appended += "\r\n";
  for (const ReminderRecord& record : records)
    PutRecord(&appended, record.message, record.month, record.day);
  return appended;
}
