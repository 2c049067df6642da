#include "display/ahead_list.h"

#include <cstring>

#include "display/daymind_options.h"
#include "shared/reminder_file.h"
#include "shared/runtime.h"

namespace {

constexpr int kLastMonth = 12;
constexpr int kLastDay = 31;

}  // namespace

AheadList::AheadList(const dos::Date& first, int days, LeapDay leap_day) {
  date_texts_.reserve(size_t(days));
  messages_.resize(size_t(days));
  dos::Date date = first;
  for (int i = 0; i < days; ++i, date = DayAfter(date)) {
    const std::string text = ::DateText(date) + '\t';  // at most "wednesday-12/31/65535\t"
    DateText& kept = date_texts_.emplace_back();
    std::memcpy(kept.bytes, text.data(), text.size());
    kept.size = text.size();
    for (int month = 1; month <= kLastMonth; ++month) {
      for (int day = 1; day <= kLastDay; ++day) {
        Days& due = due_[month][day];
        if (IsDueOn(month, day, date, leap_day) && due.count < kMostDaysAMonthDay) {
          due.day[due.count++] = i;
          due_dates_.Add(month, day);
        }
      }
    }
  }
}

void AheadList::Add(int32_t month, int32_t day, std::string_view message) {
  // A month and day that never exist are due on no day: their entries stay empty.
  if (month < 1 || month > kLastMonth || day < 1 || day > kLastDay) return;
  const Days& due = due_[month][day];
  for (int i = 0; i < due.count; ++i) {
    std::vector<Block>& blocks = messages_[size_t(due.day[i])];
    const size_t size = 1 + message.size();  // a message holds at most 255 characters
    if (blocks.empty() || blocks.back().used + size > kBlock)
      blocks.push_back(Block{std::make_unique_for_overwrite<char[]>(kBlock), 0});
    Block& block = blocks.back();
    block.bytes[block.used] = char(uint8_t(message.size()));
    // Eight bytes at a time, in place: the messages are short.
    char* to = block.bytes.get() + block.used + 1;
    size_t at = 0;
    for (; message.size() - at >= 8; at += 8) std::memcpy(to + at, message.data() + at, 8);
    for (; at < message.size(); ++at) to[at] = message[at];
    block.used += size;
  }
}

void ListRemindersAhead(int days, LeapDay leap_day) {
  rt::ReportOnErrorOutput();
  rt::InitRunTime();
  AheadList list(dos::GetDate(), days, leap_day);
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForReading(file);
  rt::IOCheck();
  ReminderRecord record;
  // Over many days most records are due: looking for those that are not only costs.
  const bool pass_over = days < kMostDaysAhead / 2;
  for (;;) {
    if (pass_over) SkipPlainRecordsNotIn(file, list.DueDates());  // due on no day, not copied
    if (!ReadReminder(file, &record)) break;
    list.Add(record.month, record.day, record.message);
  }
  rt::Close(file);
  rt::IOCheck();
  const plain::PlainText plain;
  list.Lines(plain, [](std::string_view part) {
    plain::WriteOrStop(part, "daymind");
    return true;
  });
  rt::Stop(rt::kExitNormal);
}
