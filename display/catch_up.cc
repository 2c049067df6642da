#include "display/catch_up.h"

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "display/daymind_run.h"
#include "display/display_flow.h"
#include "host/dos/fnv.h"
#include "host/dos/state_file.h"
#include "shared/runtime.h"

namespace {

constexpr const char* kFormat = "daymind catch-up 1";

// The value of `count` ASCII digits at text[at], or -1 where another character stands.
int Digits(const std::string& text, size_t at, size_t count) {
  int value = 0;
  for (size_t i = at; i < at + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return -1;
    value = value * 10 + (text[i] - '0');
  }
  return value;
}

// "YYYY-MM-DD": a date of a calendar year (1 to 9999), its weekday included.
std::optional<dos::Date> ParseDate(const std::string& text) {
  if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
  const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
  if (year < 1 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    return std::nullopt;
  dos::Date date{uint16_t(year), uint16_t(month), uint16_t(day), 0};
  return DateOfDayNumber(DayNumber(date));
}

constexpr std::string_view kWarned = "warned ";

std::optional<uint64_t> ParseDigest(std::string_view text) {
  if (text.size() != 16) return std::nullopt;
  uint64_t value = 0;
  for (char c : text) {
    int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (digit < 0) return std::nullopt;
    value = value << 4 | uint64_t(digit);
  }
  return value;
}

}  // namespace

std::optional<CatchUpState> ParseCatchUpState(const std::string& body) {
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
    const bool warned = std::string_view(line).starts_with(kWarned);
    std::optional<uint64_t> digest =
        ParseDigest(std::string_view(line).substr(warned ? kWarned.size() : 0));
    if (!digest) return std::nullopt;
    ++(warned ? state.warned : state.shown)[*digest];
  }
  return state;
}

std::string FormatCatchUpState(const CatchUpState& state) {
  char line[32];
  std::snprintf(line, sizeof line, "%04u-%02u-%02u\n", unsigned{state.date.year},
                unsigned{state.date.month}, unsigned{state.date.day});
  std::string text = std::string(kFormat) + "\n" + line;
  // Each digest once for every record of it; those listed as coming up after the others.
  for (const auto* counts : {&state.shown, &state.warned}) {
    const char* form = counts == &state.shown ? "%016llx\n" : "warned %016llx\n";
    for (const auto& [digest, count] : *counts) {
      std::snprintf(line, sizeof line, form, static_cast<unsigned long long>(digest));
      for (int i = 0; i < count; ++i) text += line;
    }
  }
  return text;
}

// FNV-1a over the message, its length, the month and the day.
uint64_t RecordDigest(const ReminderRecord& record) {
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
  if (today.month == 2 && today.day == 29) year_before.day = 28;
  return DayNumber(year_before) + 1;
}

namespace {

// The first day a start looks at: today when there was no earlier start (or one dated after
// today, the clock set back), else the day of the last start or the first day back, the later.
int32_t FirstDayLookedAt(const dos::Date& today, const std::optional<CatchUpState>& last) {
  const int32_t today_number = DayNumber(today);
  if (!last || DayNumber(last->date) > today_number) return today_number;
  return std::max(DayNumber(last->date), FirstDayBack(today));
}

}  // namespace

CatchUpPlan::CatchUpPlan(const dos::Date& today, const std::optional<CatchUpState>& last,
                         LeapDay leap_day)
    : first_(FirstDayLookedAt(today, last)),
      today_number_(DayNumber(today)),
      due_(DateOfDayNumber(first_), today_number_ - first_ + 1, leap_day) {
  if (last && first_ == DayNumber(last->date)) already_ = last->shown;
  days_.resize(size_t(today_number_ - first_ + 1));
  shown_.date = today;
}

void CatchUpPlan::Add(const ReminderRecord& record) {
  const DueDays::Days& due = due_.On(record.month, record.day);
  if (due.count == 0) return;
  const uint64_t digest = RecordDigest(record);
  for (int i = 0; i < due.count; ++i) {
    const int32_t number = first_ + due.day[i];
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

bool Counts(const CatchUpState& state, const CatchUpPlan::Due& due) {
  const int32_t day = DayNumber(due.date), state_day = DayNumber(state.date);
  if (day != state_day) return day < state_day;
  auto shown = state.shown.find(due.digest);
  return shown != state.shown.end() && due.copy <= shown->second;
}

void Count(CatchUpState* state, const CatchUpPlan::Due& due) {
  const int32_t day = DayNumber(due.date), state_day = DayNumber(state->date);
  if (day < state_day) return;
  if (day > state_day) *state = CatchUpState(due.date);
  int& shown = state->shown[due.digest];
  shown = std::max(shown, due.copy);
}

std::vector<CatchUpPlan::Due> CatchUpPlan::ToShow() const {
  std::vector<Due> all;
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
  bool looked = false, sent = false;
  state_.Update([&](const std::optional<std::string>& body) -> std::optional<std::string> {
    looked = true;
    std::optional<CatchUpState> now = LastStart(body, today_);
    if (now && counts_(*now)) {  // sent by another start
      sent = true;
      return std::nullopt;
    }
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
  CatchUpPlan plan(run.today, LastStart(state.Read(), run.today), run.options.leap_day);
  OpenReminderFile(run);
  ReadRecordsOn(run, plan.DueDates(), [&](const ReminderRecord& record) { plan.Add(record); });
  if (rt::IOResult() != 0) return;  // a failure of data.dat that its caller takes: none shown
  run.shown = plan.Shown();
  const int32_t today_number = DayNumber(run.today);
  for (const CatchUpPlan::Due& due : plan.ToShow()) {
    CountedNotification notification(
        state, run.today, [&](const CatchUpState& now) { return Counts(now, due); },
        [&](const std::optional<CatchUpState>& now) {
          CatchUpState after = now.value_or(CatchUpState(due.date));
          Count(&after, due);
          return after;
        });
    run.show(run, due.message, DayNumber(due.date) == today_number ? "" : DateText(due.date),
             &notification);
    ++run.shown_count;
  }
}

void MarkCompletedStart(const DaymindRun& run) {
  const CatchUpState& ours = run.shown;
  const std::string failed = run.state_file->Update([&](const std::optional<std::string>& now) {
    CatchUpState merged = ours;
    std::optional<CatchUpState> other = now ? ParseCatchUpState(*now) : std::nullopt;
    if (other && DayNumber(other->date) == DayNumber(ours.date)) {
      for (auto [counts, others] : {std::pair{&merged.shown, &other->shown},
                                    std::pair{&merged.warned, &other->warned}}) {
        for (const auto& [digest, count] : *others)
          (*counts)[digest] = std::max((*counts)[digest], count);
      }
    }
    return FormatCatchUpState(merged);
  });
  if (failed.empty()) return;
  const std::string line = "daymind: --catch-up cannot keep what it showed: " + failed + "\r\n";
  dos::Write(dos::kStdErr, line.data(), line.size());
}
