/*
 * Turns the bytes of a reminder file into found dates, record by record. A scanner cuts out the
 * records; one the file ends inside stops the reading, one that fails the checks is counted under
 * its reason, and the rest are added with a copy number.
 */
#include "editor/import_reminder_file.h"

#include <string>
#include <unordered_map>

#include "editor/message_argument.h"
#include "shared/calendar.h"
#include "shared/reminder_file_records.h"

namespace editor {
namespace {

// Why add would not take the record; false when it would.
bool Refused(const RecordInFile& record, Skip* why) {
  if (!IsPossibleDate(record.month, record.day)) {
    *why = Skip::kNoSuchDate;
  } else if (record.message.size() > kMessageMax) {
    *why = Skip::kTooLong;
  } else {
    // Compared unsigned, as code page 437 characters from 128 up would be negative in a signed
    // char and be refused.
    for (char c : record.message)
      if (uint8_t(c) < 32) {
        *why = Skip::kControlCharacter;
        return true;
      }
    return false;
  }
  return true;
}

}  // namespace

bool ReadReminderFileDates(std::string_view bytes, FoundDates* found) {
  std::unordered_map<std::string, int> copies;
  ReminderScanner scanner(bytes);
  RecordInFile record;
  for (bool first = true; scanner.Next(&record); first = false) {
    if (!HasItsThreeLines(record, bytes)) {
      if (first) return false;  // no record to begin with: not a reminder file
      ++found->cut_short;
      break;
    }
    Skip why;
    if (Refused(record, &why)) {
      found->Pass(why);
      continue;
    }
    // The two numbers come first, each closed by a slash, so a message with digits or slashes
    // cannot make different records share a key.
    std::string key = std::to_string(record.month) + "/" + std::to_string(record.day) + "/";
    key += record.message;
    // A new key starts at 0 and is raised after use, so identical records get 0, 1, 2.
    found->Add(std::string(record.message), record.month, record.day, copies[key]++);
  }
  // The scanner also stops at a number it cannot read, so the end of the loop alone does not mean
  // success; found may hold records even then.
  return scanner.error() == 0;
}

}  // namespace editor
