/*
 * Shows the reminders missed since the last completed start, then today's, and keeps a record of
 * what was shown. CatchUpScan reads the state, plans from the records of data.dat and shows the
 * plan in order; a notification is counted in the state file as it is sent, while reminders on the
 * screen wait for MarkCompletedStart. Records are known only by digest and number of copies, so
 * identical records are told apart by their order in the file. Other starts may change the state
 * file between these steps, so each update works from the body it finds then.
 */
#include "display/catch_up.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "display/daymind_run.h"
#include "display/display_flow.h"
#include "display/reminder_actions.h"
#include "host/dos/fnv.h"
#include "host/dos/state_file.h"
#include "shared/runtime.h"

namespace {

constexpr const char* kFormat = "daymind catch-up 1";

// The value of `count` ASCII digits at text[at], or -1 where another character stands.
int Digits(std::string_view text, size_t at, size_t count) {
  // There is no check of the length here: callers make sure that the text reaches at + count.
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "YYYY-MM-DD": a date of a calendar year (1 to 9999), its weekday included.
std::optional<dos::Date> ParseDate(std::string_view text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  if (year < 1 || day < 1 || day > DaysInMonth(year, month))  // 0 days outside 1 to 12
    return std::nullopt;
  dos::Date date{uint16_t(year), uint16_t(month), uint16_t(day), 0};
  // Going through the day number and back fills in the weekday, set to 0 above.
  return DateOfDayNumber(DayNumber(date));
}

constexpr std::string_view kWarned = "warned ";
constexpr std::string_view kAgain = "again ";

std::optional<uint64_t> ParseDigest(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    // Only lower-case letters are taken, the form that %016llx writes.
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value << 4 | uint64_t(digit);
  }
  return value;
}

// "again ON DUE DIGEST": a reminder put off, the dates as "YYYY-MM-DD".
std::optional<PutOff> ParsePutOff(std::string_view text) {
  // 38 characters in all, with the second date at 11 and the digest at 22.
  if (text.size() != 10 + 1 + 10 + 1 + 16 || text[10] != ' ' || text[21] != ' ')
    return std::nullopt;
  std::optional<dos::Date> on = ParseDate(text.substr(0, 10));
  std::optional<dos::Date> due = ParseDate(text.substr(11, 10));
  std::optional<uint64_t> digest = ParseDigest(text.substr(22));
  if (!on || !due || !digest) return std::nullopt;
  return PutOff{*on, *due, *digest};
}

void AppendDate(std::string* text, const dos::Date& date) {
  char line[24];
  std::snprintf(line, sizeof line, "%04u-%02u-%02u", unsigned{date.year}, unsigned{date.month},
                unsigned{date.day});
  *text += line;
}

}  // namespace

std::optional<CatchUpState> ParseCatchUpState(const std::string& body) {
  // A last line without its LF may have been cut short, so the whole body is refused.
  if (body.empty() || body.back() != '\n') return std::nullopt;
  std::istringstream lines(body);
  std::string line;
  if (!std::getline(lines, line) || line != kFormat) return std::nullopt;
  if (!std::getline(lines, line)) return std::nullopt;
  std::optional<dos::Date> date = ParseDate(line);
  if (!date) return std::nullopt;
  CatchUpState state;
  state.date = *date;
  while (std::getline(lines, line)) {
    if (std::string_view(line).starts_with(kAgain)) {
      std::optional<PutOff> put_off = ParsePutOff(std::string_view(line).substr(kAgain.size()));
      if (!put_off) return std::nullopt;
      state.again.push_back(*put_off);
      continue;
    }
    const bool warned = std::string_view(line).starts_with(kWarned);
    std::optional<uint64_t> digest =
        ParseDigest(std::string_view(line).substr(warned ? kWarned.size() : 0));
    if (!digest) return std::nullopt;
    // Equal lines add up: a digest on three lines has a count of 3, which FormatCatchUpState
    // writes as three lines again.
    ++(warned ? state.warned : state.shown)[*digest];
  }
  return state;
}

std::string FormatCatchUpState(const CatchUpState& state) {
  std::string text = std::string(kFormat) + "\n";
  AppendDate(&text, state.date);
  text += '\n';
  char line[32];
  // Each digest once for every record of it; those listed as coming up after the others.
  for (const auto* counts : {&state.shown, &state.warned}) {
    const char* form = counts == &state.shown ? "%016llx\n" : "warned %016llx\n";
    for (const auto& [digest, count] : *counts) {
      std::snprintf(line, sizeof line, form, static_cast<unsigned long long>(digest));
      for (int i = 0; i < count; ++i) text += line;
    }
  }
  // Then what was put off, in order, so that a state has one written form.
  std::vector<std::string> again;
  for (const PutOff& put_off : state.again) {
    std::string entry(kAgain);
    AppendDate(&entry, put_off.on);
    entry += ' ';
    AppendDate(&entry, put_off.due);
    std::snprintf(line, sizeof line, " %016llx\n", static_cast<unsigned long long>(put_off.digest));
    again.push_back(entry + line);
  }
  // Sorting as text also sorts by date, since years, months and days are padded with zeros.
  std::sort(again.begin(), again.end());
  for (const std::string& entry : again) text += entry;
  return text;
}

CatchUpState NewDay(const std::optional<CatchUpState>& now, const dos::Date& day) {
  CatchUpState state(day);
  if (now) state.again = now->again;
  return state;
}

// FNV-1a over the message, its length, the month and the day.
uint64_t RecordDigest(const ReminderRecord& record) {
  // Digests are kept in the state file between starts. A change to what is hashed, or to its
  // order, would make kept digests match no record, and reminders already shown would come again.
  dos::Fnv1a<uint64_t> hash;
  hash.Add(record.message);
  hash.Add(uint8_t(record.message.size()));
  for (int16_t field : {record.month, record.day}) {
    hash.Add(uint8_t(uint16_t(field) >> 8));
    hash.Add(uint8_t(uint16_t(field)));
  }
  return hash.value();
}

int32_t FirstDayBack(const dos::Date& today) {
  dos::Date year_before{uint16_t(today.year - 1), today.month, today.day, 0};
  // The year before a leap year has no 29 February. From 29 February 2028 the first day back is 1
  // March 2027, which makes 366 days with today.
  if (today.month == 2 && today.day == 29) year_before.day = 28;
  return DayNumber(year_before) + 1;
}

namespace {

// The first day a start looks at: today when there was no earlier start (or one dated after
// today, the clock set back), else the day of the last start or the first day back, the later.
int32_t FirstDayLookedAt(const dos::Date& today, const std::optional<CatchUpState>& last) {
  const int32_t today_number = DayNumber(today);
  if (!last || DayNumber(last->date) > today_number) return today_number;
  // The day of the last start is looked at again, because records added after that start were not
  // shown by it; already_ holds back the others.
  return std::max(DayNumber(last->date), FirstDayBack(today));
}

}  // namespace

CatchUpPlan::CatchUpPlan(const dos::Date& today, const std::optional<CatchUpState>& last,
                         LeapDay leap_day)
    : first_(FirstDayLookedAt(today, last)),
      today_number_(DayNumber(today)),
      due_(DateOfDayNumber(first_), today_number_ - first_ + 1, leap_day),
      dates_(due_.Dates()) {
  // The kept counts are for the last start's own day. When that day lies more than a year back,
  // first_ is a later day and they do not apply.
  if (last && first_ == DayNumber(last->date)) already_ = last->shown;
  days_.resize(size_t(today_number_ - first_ + 1));
  shown_.date = today;
  for (const PutOff& put_off : last ? last->again : std::vector<PutOff>{}) {
    // One put off to a later day is not planned yet; it stays in the state file for a start on or
    // after that day.
    if (DayNumber(put_off.on) > today_number_) continue;
    put_off_[put_off.digest].push_back(put_off);
    MonthDay due[2];
    // The scan reads only records due on dates_, so the day a reminder was first due must be among
    // them, even when it lies before first_.
    for (int k = 0, n = MonthDaysDueOn(put_off.due, leap_day, due); k < n; ++k)
      dates_.Add(due[k].month, due[k].day);
  }
}

// A record of a reminder put off, as many times as it was put off.
void CatchUpPlan::TakePutOff(const ReminderRecord& record, uint64_t digest) {
  auto put_off = put_off_.find(digest);
  if (put_off == put_off_.end()) return;
  for (const PutOff& again : put_off->second)
    again_.push_back(Due{record.message, again.due, digest, 1, true});
  put_off_.erase(put_off);  // a second copy of the record is another reminder
}

void CatchUpPlan::Add(const ReminderRecord& record) {
  const DueDays::Days& due = due_.On(record.month, record.day);
  // A record due on no day looked at may still be one put off, so it is passed over only when none
  // of those are left to find.
  if (due.count == 0 && put_off_.empty()) return;
  const uint64_t digest = RecordDigest(record);
  TakePutOff(record, digest);
  for (int i = 0; i < due.count; ++i) {
    const int32_t number = first_ + due.day[i];
    // Counted before the check against already_, as the new state must also hold what an earlier
    // start today showed. With one copy shown then and two in the file now, shown_ gets 2 and only
    // the second copy is planned.
    if (number == today_number_) ++shown_.shown[digest];
    const int copy = ++copies_[{number, digest}];
    if (number == first_) {
      auto seen = already_.find(digest);
      if (seen != already_.end() && copy <= seen->second) continue;  // shown by that start
    }
    days_[size_t(number - first_)].push_back(
        Due{record.message, DateOfDayNumber(number), digest, copy});
  }
}

namespace {

// Where the state has the reminder put off: due on its date, to come again by now.
std::vector<PutOff>::const_iterator FindPutOff(const CatchUpState& state,
                                               const CatchUpPlan::Due& due) {
  // The digest alone would not do: the same record may be put off from two different due dates.
  return std::find_if(state.again.begin(), state.again.end(), [&](const PutOff& put_off) {
    return put_off.digest == due.digest && DayNumber(put_off.due) == DayNumber(due.date);
  });
}

}  // namespace

bool Counts(const CatchUpState& state, const CatchUpPlan::Due& due) {
  if (due.put_off) return FindPutOff(state, due) == state.again.end();
  const int32_t day = DayNumber(due.date), state_day = DayNumber(state.date);
  // Starts show days in order, so a state of 9 March counts everything due by the 8th and nothing
  // due on the 10th; only on the 9th do the copies decide.
  if (day != state_day) return day < state_day;
  auto shown = state.shown.find(due.digest);
  return shown != state.shown.end() && due.copy <= shown->second;
}

void Count(CatchUpState* state, const CatchUpPlan::Due& due) {
  if (due.put_off) {
    auto put_off = FindPutOff(*state, due);
    if (put_off != state->again.end()) state->again.erase(put_off);
    return;
  }
  const int32_t day = DayNumber(due.date), state_day = DayNumber(state->date);
  if (day < state_day) return;
  // Moving to a later day drops the counts of the earlier one, whose reminders now count by their
  // date alone.
  if (day > state_day) *state = NewDay(*state, due.date);
  int& shown = state->shown[due.digest];
  // The count never goes down: showing copy 2 where the state already has 3 leaves 3.
  shown = std::max(shown, due.copy);
}

void PutOffTo(CatchUpState* state, const dos::Date& on, const CatchUpPlan::Due& due) {
  state->again.push_back(PutOff{on, due.date, due.digest});
}

std::vector<CatchUpPlan::Due> CatchUpPlan::ToShow() const {
  std::vector<Due> all = again_;
  for (const std::vector<Due>& day : days_) all.insert(all.end(), day.begin(), day.end());
  return all;
}

std::optional<CatchUpState> LastStart(const std::optional<std::string>& body,
                                      const dos::Date& today) {
  std::optional<CatchUpState> last = body ? ParseCatchUpState(*body) : std::nullopt;
  if (last && DayNumber(last->date) > DayNumber(today)) last.reset();
  return last;
}

CountedNotification::CountedNotification(const dos::StateFile& state, const dos::Date& today,
                                         Counts counts, Count count)
    : state_(state), today_(today), counts_(std::move(counts)), count_(std::move(count)) {}

bool CountedNotification::SendOnce(const std::function<bool()>& send) {
  used_ = true;
  // `looked` tells whether Update came to call the function at all; if not, nothing has been sent
  // yet and the last line sends without the state.
  bool looked = false, sent = false;
  state_.Update([&](const std::optional<std::string>& body) -> std::optional<std::string> {
    looked = true;
    std::optional<CatchUpState> now = LastStart(body, today_);
    if (now && counts_(*now)) {  // sent by another start
      sent = true;
      return std::nullopt;
    }
    // A failed send gives no new state, so the reminder is not counted as shown.
    if (!send()) return std::nullopt;
    sent = true;
    return FormatCatchUpState(count_(now));
  });
  // A state that cannot be kept sends anyway; the end of the start says why.
  return looked ? sent : send();
}

void CatchUpScan(DaymindRun& run) {
  if (!run.state_file) run.state_file.emplace();  // the drive's, under XDG_STATE_HOME
  const dos::StateFile& state = *run.state_file;
  // This reading of the state only makes the plan. Another start may send some of the same
  // reminders meanwhile, which is why each notification looks at the state again.
  CatchUpPlan plan(run.today, LastStart(state.Read(), run.today), run.options.leap_day);
  OpenReminderFile(run);
  ReadRecordsOn(run, plan.DueDates(), [&](const ReminderRecord& record) { plan.Add(record); });
  if (rt::IOResult() != 0) return;  // a failure of data.dat that its caller takes: none shown
  run.shown = plan.Shown();
  run.shown_again.clear();
  const int32_t today_number = DayNumber(run.today);
  for (const CatchUpPlan::Due& due : plan.ToShow()) {
    CountedNotification notification(
        state, run.today, [&](const CatchUpState& now) { return Counts(now, due); },
        [&](const std::optional<CatchUpState>& now) {
          // Without a state, counting starts on the reminder's own date, not today: starting at
          // today would count the missed ones still to be shown as done.
          CatchUpState after = now.value_or(CatchUpState(due.date));
          Count(&after, due);
          return after;
        });
    if (run.actions)
      notification.OfferActions([&](uint32_t id) { run.actions->Offered(id, due); });
    // Today's reminders go without a date; an empty text stands for it.
    run.show(run, due.message, DayNumber(due.date) == today_number ? "" : DateText(due.date),
             &notification);
    ++run.shown_count;
    if (due.put_off && !notification.Used()) run.shown_again.push_back(due);
  }
}

void MarkCompletedStart(const DaymindRun& run) {
  const CatchUpState& ours = run.shown;
  const std::string failed = run.state_file->Update([&](const std::optional<std::string>& now) {
    CatchUpState merged = ours;
    std::optional<CatchUpState> other = now ? ParseCatchUpState(*now) : std::nullopt;
    // Counts of another date say nothing about this day's copies, so they are merged only when the
    // dates are equal.
    if (other && DayNumber(other->date) == DayNumber(ours.date)) {
      for (auto [counts, others] : {std::pair{&merged.shown, &other->shown},
                                    std::pair{&merged.warned, &other->warned}}) {
        // The larger count is taken, not the sum, as both starts read the same records: 1 here and
        // 2 there give 2, while 3 would hide a copy added later.
        for (const auto& [digest, count] : *others)
          (*counts)[digest] = std::max((*counts)[digest], count);
      }
    }
    // What was put off stays put off, but for what this start showed on the screen.
    if (other) merged.again = other->again;
    // shown_again holds only reminders put off, so Count just takes each off the list and leaves
    // date and counts alone.
    for (const CatchUpPlan::Due& due : run.shown_again) Count(&merged, due);
    return FormatCatchUpState(merged);
  });
  if (failed.empty()) return;
  const std::string line = "daymind: --catch-up cannot keep what it showed: " + failed + "\r\n";
  dos::Write(dos::kStdErr, line.data(), line.size());
}
