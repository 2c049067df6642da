// Checks shared by the import targets: what was found, compared and held to add's rules.
#ifndef FUZZ_FUZZ_FOUND_H_
#define FUZZ_FUZZ_FOUND_H_

#include <cstdio>
#include <cstdlib>

#include "editor/found_dates.h"
#include "editor/message_argument.h"
#include "shared/calendar.h"

// Stops the process at the first broken rule, after a line on stderr naming the target, so the
// fuzzer keeps the input as a crash. One check walks a single result's reminders, the other
// compares two results in order; both only read them, and a return means the check held.
inline void FoundFail(const char* target, const char* what) {
  fprintf(stderr, "%s: %s\n", target, what);
  abort();
}

// Every reminder is one `daymedit add` would take.
inline void CheckAddable(const char* target, const editor::FoundDates& found) {
  for (const editor::FoundReminder& reminder : found.reminders) {
    const ReminderRecord& record = reminder.record;
    if (!IsPossibleDate(record.month, record.day)) FoundFail(target, "a date no year has");
    if (record.message.empty() || record.message.size() > editor::kMessageMax)
      FoundFail(target, "a message of a length add refuses");
    // Where char is signed, byte 0xE9 would compare as -23 and fail here; the cast makes it 233,
    // so bytes from 128 up pass.
    for (char c : record.message)
      if (static_cast<unsigned char>(c) < 32) FoundFail(target, "a control byte in a message");
    if (reminder.copy < editor::FoundReminder::kAnyCopy) FoundFail(target, "a copy below -1");
  }
}

// Two readings of the same bytes found the same.
inline void CheckSame(const char* target, const editor::FoundDates& a, const editor::FoundDates& b) {
  bool same = a.reminders.size() == b.reminders.size() && a.skipped == b.skipped &&
              a.cut_short == b.cut_short && a.unended == b.unended;
  // Lists of different lengths leave same false from the start, so b is not indexed past its end.
  for (size_t i = 0; same && i < a.reminders.size(); ++i)
    same = a.reminders[i].record.message == b.reminders[i].record.message &&
           a.reminders[i].record.month == b.reminders[i].record.month &&
           a.reminders[i].record.day == b.reminders[i].record.day &&
           a.reminders[i].copy == b.reminders[i].copy;
  if (!same) FoundFail(target, "the text read in two pieces found otherwise than read whole");
}

#endif  // FUZZ_FUZZ_FOUND_H_
