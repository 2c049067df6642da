// daymind --catch-up: before today's reminders, those that fell due since the last completed
// start in this drive and were not shown then, oldest first, each with the date it was due.
// What a completed start showed is kept outside the drive (the state file): its date and a
// digest of each record it showed that day; a start that notifies keeps it so as it sends.
#ifndef DISPLAY_CATCH_UP_H_
#define DISPLAY_CATCH_UP_H_

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "display/due_dates.h"
#include "display/reminder_notification.h"
#include "host/dos/dos.h"
#include "host/dos/state_file.h"
#include "shared/reminder_file.h"

struct DaymindRun;

// A reminder put off to a later day (Tomorrow on a watcher's notification): the record of
// that digest due on `due` comes again, as a late one, from `on` until a start shows it.
struct PutOff {
  dos::Date on;
  dos::Date due;
  uint64_t digest;
};

// The last completed start: its date, how many records of each digest it showed, and how
// many of each it listed as coming up (--warn) that day; and the reminders put off, which
// outlast the day.
struct CatchUpState {
  CatchUpState() = default;
  CatchUpState(const dos::Date& on, std::map<uint64_t, int> shown_then = {},
               std::map<uint64_t, int> warned_then = {})
      : date(on), shown(std::move(shown_then)), warned(std::move(warned_then)) {}

  dos::Date date{};
  std::map<uint64_t, int> shown;
  std::map<uint64_t, int> warned;
  std::vector<PutOff> again;
};
// The state of a later day, from the one now: nothing shown or listed yet, what was put off
// kept.
CatchUpState NewDay(const std::optional<CatchUpState>& now, const dos::Date& day);
// nullopt for a body that is no state of this form, a date of no calendar year among them.
std::optional<CatchUpState> ParseCatchUpState(const std::string& body);
// What ParseCatchUpState reads back as the same state, for a date of the years 1 to 9999.
std::string FormatCatchUpState(const CatchUpState& state);
// The state of the last start, as a start on today reads it from the state file's body: a
// damaged one, or one dated after today (the clock set back), is none.
std::optional<CatchUpState> LastStart(const std::optional<std::string>& body,
                                      const dos::Date& today);
// Records equal in message, month and day share a digest.
uint64_t RecordDigest(const ReminderRecord& record);

// The first day a start may catch up: the day after today's date a year before, so that
// every month and day comes once (the last 365 days, 366 with a 29 February).
int32_t FirstDayBack(const dos::Date& today);

// What one start shows, from the records read in file order.
class CatchUpPlan {
 public:
  // last: the state of the last completed start, nullopt for none (then today only).
  CatchUpPlan(const dos::Date& today, const std::optional<CatchUpState>& last, LeapDay leap_day);
  void Add(const ReminderRecord& record);
  // The months and days due on some day looked at, or on a day a reminder put off was due.
  const MonthDaySet& DueDates() const { return dates_; }

  struct Due {
    std::string message;
    dos::Date date;  // the day it fell due
    uint64_t digest;  // its record's
    int copy;  // which of its record's copies that day, 1 for the first in file order
    bool put_off = false;  // it comes again (PutOff), not on a day looked at
  };
  // The reminders put off, then the missed ones by date, then file order; then today's.
  std::vector<Due> ToShow() const;
  // The state once everything planned was shown.
  const CatchUpState& Shown() const { return shown_; }

 private:
  int32_t first_ = 0;  // the day number of the first day looked at
  int32_t today_number_ = 0;
  DueDays due_;  // the days from first_ on
  std::map<uint64_t, int> already_;  // records of the first day shown on it before
  std::map<std::pair<int32_t, uint64_t>, int> copies_;  // by day number and digest
  std::vector<std::vector<Due>> days_;  // from first_ to today
  MonthDaySet dates_;
  std::map<uint64_t, std::vector<PutOff>> put_off_;  // by digest, those due to come again
  std::vector<Due> again_;  // the records of those, in file order
  CatchUpState shown_;

  void TakePutOff(const ReminderRecord& record, uint64_t digest);
};

// Whether a state counts a reminder as shown: one due before the state's date, or on that
// date one of as many copies of its record as the state counts; one put off, when the state
// no longer has it put off.
bool Counts(const CatchUpState& state, const CatchUpPlan::Due& due);
// The state once the reminder is shown too, in a start that went through the plan in order:
// every day before its day done, and on its day the copies up to this one; one put off, no
// longer put off.
void Count(CatchUpState* state, const CatchUpPlan::Due& due);
// The state with the reminder put off to `on`.
void PutOffTo(CatchUpState* state, const dos::Date& on, const CatchUpPlan::Due& due);

// A notification counted in the state file as it is sent: under the state's lock, not sent
// where `counts` finds it in the state (as a start on today reads it), else sent and the state
// that `count` makes of the one there (nullopt: none) written.
class CountedNotification : public SentNotifications {
 public:
  using Counts = std::function<bool(const CatchUpState& now)>;
  using Count = std::function<CatchUpState(const std::optional<CatchUpState>& now)>;
  CountedNotification(const dos::StateFile& state, const dos::Date& today, Counts counts,
                      Count count);
  bool SendOnce(const std::function<bool()>& send) override;
  // The notification offers the reminder's actions; offered gets the id it was sent with.
  void OfferActions(std::function<void(uint32_t id)> offered) { offered_ = std::move(offered); }
  bool OffersActions() const override { return bool(offered_); }
  void SentWithActions(uint32_t id) override { offered_(id); }
  // It went out as a notification (or another start had sent it): not on the screen.
  bool Used() const { return used_; }

 private:
  const dos::StateFile& state_;
  const dos::Date& today_;
  Counts counts_;
  Count count_;
  std::function<void(uint32_t id)> offered_;
  bool used_ = false;
};

// The state file read (under its lock, released at once), data.dat read through and the
// plan for run.today shown, under run.options' leap-day rule: every reminder on the usual
// screen, the missed ones with their date; run.shown is what it shows. A reminder sent as a
// notification is counted in the state as it is sent, under the state's lock, and not sent
// where the state counts it already: two such starts at once send each once between them.
// A reminder on the screen counts only once the start completes.
void CatchUpScan(DaymindRun& run);
// After the weekday line: what this start showed (run.shown) kept as the last completed
// start, merged with one another start completed meanwhile. A state that cannot be written
// gives one line on standard error; the exit code stays.
void MarkCompletedStart(const DaymindRun& run);

#endif  // DISPLAY_CATCH_UP_H_
