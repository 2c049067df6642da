// daymind --warn N: after the day's reminders, one screen "coming up" that lists those due
// on the N days after today, soonest first and the same day's in file order, each with when
// it is due: "tomorrow, saturday-3/10/2029: bins".
#ifndef DISPLAY_COMING_UP_H_
#define DISPLAY_COMING_UP_H_

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "display/catch_up.h"
#include "display/due_dates.h"
#include "host/dos/dos.h"
#include "shared/reminder_file.h"

struct DaymindRun;

// The reminders due from tomorrow through today + days, from the records read in file order.
class ComingUpList {
 public:
  ComingUpList(const dos::Date& today, int days, LeapDay leap_day);
  void Add(const ReminderRecord& record);
  // The months and days due on some day of the list.
  const MonthDaySet& DueDates() const { return due_.Dates(); }

  struct Due {
    int days_ahead;  // 1 for tomorrow
    dos::Date date;
    std::string message;
  };
  // Soonest first, the same day's in file order.
  std::vector<Due> InOrder() const;
  bool empty() const { return counts_.empty(); }
  // How many of the reminders listed have each record digest.
  const std::map<uint64_t, int>& Counts() const { return counts_; }

 private:
  int32_t tomorrow_;  // its day number
  DueDays due_;
  std::vector<std::vector<Due>> days_;  // from tomorrow on
  std::map<uint64_t, int> counts_;
};

// "tomorrow, saturday-3/10/2029: bins", "in 3 days, monday-3/12/2029: dentist".
std::string ComingUpLine(const ComingUpList::Due& due);

// Whether a list with these counts holds what the state's start did not list on today: any
// reminder after a start of another day (or none), else a record listed more often than the
// state has it.
bool HasNewComingUp(const std::optional<CatchUpState>& last, const dos::Date& today,
                    const std::map<uint64_t, int>& coming);

// The day's "coming up" for run.today, under run.options' days and leap-day rule: data.dat
// read for the days ahead and, where any reminder is due on them, the list shown through
// run.show_coming_up. With --catch-up only where HasNewComingUp finds something new since
// the state's start, which CatchUpScan has looked up; what it lists goes into run.shown
// (and, sent as a notification, into the state as it is sent).
void ComingUpScan(DaymindRun& run);

#endif  // DISPLAY_COMING_UP_H_
