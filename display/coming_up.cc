/*
 * Gathers the reminders due after today into one bucket per day and shows them as a single list.
 * ComingUpScan fills a ComingUpList from the reminder file, turns it into lines and passes them to
 * run.show_coming_up. With catch-up on, the list's counts per digest are first held against those
 * in the state's `warned`, and nothing is shown if they add nothing.
 */
#include "display/coming_up.h"

#include <algorithm>

#include "display/daymind_run.h"
#include "display/display_flow.h"
#include "shared/calendar.h"
#include "shared/runtime.h"

// due_ is built from tomorrow_, so tomorrow_ has to stay declared before it. days must not be
// negative, as it becomes a vector's size.
ComingUpList::ComingUpList(const dos::Date& today, int days, LeapDay leap_day)
    : tomorrow_(DayNumber(today) + 1),
      due_(DateOfDayNumber(tomorrow_), days, leap_day),
      days_(size_t(days)) {}

// Index 0 is tomorrow: with today 3/9, a record for 3/12 lands at index 2 and is 3 days ahead. A
// record due on none of the days adds nothing.
void ComingUpList::Add(const ReminderRecord& record) {
  const DueDays::Days& due = due_.On(record.month, record.day);
  for (int i = 0; i < due.count; ++i) {
    const int day = due.day[i];
    days_[size_t(day)].push_back(Due{day + 1, DateOfDayNumber(tomorrow_ + day), record.message});
    ++counts_[RecordDigest(record)];
  }
}

std::vector<ComingUpList::Due> ComingUpList::InOrder() const {
  std::vector<Due> all;
  for (const std::vector<Due>& day : days_) all.insert(all.end(), day.begin(), day.end());
  return all;
}

std::string ComingUpLine(const ComingUpList::Due& due) {
  const std::string when =
      due.days_ahead == 1 ? "tomorrow" : "in " + std::to_string(due.days_ahead) + " days";
  return when + ", " + DateText(due.date) + ": " + due.message;
}

bool HasNewComingUp(const std::optional<CatchUpState>& last, const dos::Date& today,
                    const std::map<uint64_t, int>& coming) {
  if (!last || DayNumber(last->date) != DayNumber(today)) return !coming.empty();
  for (const auto& [digest, count] : coming) {
    auto listed = last->warned.find(digest);
    // Only a higher count is new: 2 against 1 listed is, 1 against 2 is not.
    if (listed == last->warned.end() || listed->second < count) return true;
  }
  return false;
}

namespace {

// The state once this list is listed too, from the state now: of today, or made today's.
CatchUpState WithListed(const std::optional<CatchUpState>& now, const dos::Date& today,
                        const std::map<uint64_t, int>& coming) {
  CatchUpState after = now && DayNumber(now->date) == DayNumber(today) ? *now
                                                                      : NewDay(now, today);
  for (const auto& [digest, count] : coming)
    after.warned[digest] = std::max(after.warned[digest], count);
  return after;
}

}  // namespace

void ComingUpScan(DaymindRun& run) {
  ComingUpList list(run.today, run.options.warn_days, run.options.leap_day);
  OpenReminderFile(run);
  ReadRecordsOn(run, list.DueDates(), [&](const ReminderRecord& record) { list.Add(record); });
  if (list.empty() || rt::IOResult() != 0) return;  // a failure its caller takes: none shown
  std::vector<std::string> lines;
  for (const ComingUpList::Due& due : list.InOrder()) lines.push_back(ComingUpLine(due));
  if (!run.options.catch_up) {
    run.show_coming_up(run, lines, nullptr);
    ++run.shown_count;
    return;
  }
  // Catch-up needs run.state_file to be set, since it is used here without a check.
  const dos::StateFile& state = *run.state_file;
  const dos::Date& today = run.today;
  const std::map<uint64_t, int>& coming = list.Counts();
  if (!HasNewComingUp(LastStart(state.Read(), today), today, coming)) return;
  // Both functions judge the state they are handed, not the one read above. They refer to today
  // and coming, so the notification must not outlive this call.
  CountedNotification notification(
      state, today, [&](const CatchUpState& now) { return !HasNewComingUp(now, today, coming); },
      [&](const std::optional<CatchUpState>& now) { return WithListed(now, today, coming); });
  run.show_coming_up(run, lines, &notification);
  ++run.shown_count;
  run.shown.warned = coming;
}
