// The display program's flow: today's date, the scan of "data.dat" for the reminders due
// today, and the closing weekday line; each step on the run's state.
#ifndef DISPLAY_DISPLAY_FLOW_H_
#define DISPLAY_DISPLAY_FLOW_H_

#include <cstdint>

#include "display/daymind_run.h"
#include "display/due_dates.h"
#include "host/dos/dos.h"
#include "shared/reminder_file.h"

// A record is due when its month and day equal today's as numbers: a negative value never
// matches, and there is no wrap-around. A leap-day rule adds 29 February's records to
// 28 February or 1 March in a year without that day.
bool IsDue(const ReminderRecord& record, const dos::Date& today,
           LeapDay leap_day = LeapDay::kNowhere);

void ReadTodaysDate(DaymindRun& run);
void OpenReminderFile(DaymindRun& run);
// The open reminder file read through and closed: each record due on one of `dates` handed
// to take (in run.record), in file order; the others passed over where they stand.
template <typename Take>
void ReadRecordsOn(DaymindRun& run, const MonthDaySet& dates, Take take) {
  ReminderBatch batch;
  ReminderRecord& record = run.record;
  while (ReadReminders(run.reminder_file, &batch, &dates)) {
    for (const PlainRecordView& view : batch) {
      record.message.assign(view.message, view.length);
      record.month = view.month;
      record.day = view.day;
      take(record);
    }
  }
  rt::Close(run.reminder_file);
  rt::IOCheck();
}
// Reads every record, shows each one due on run.today, and closes the file at the end of
// data.
void ReminderScan(DaymindRun& run);
// A start's work for run.today: with --catch-up, the days missed since the last completed
// start and then today (CatchUpScan), else the file opened and today's scan; then, with
// --warn, what is coming up (ComingUpScan).
void ScanDay(DaymindRun& run);
// CloseGraph once more, the date read again, and "friday-3/9/2029" on the console.
void WriteWeekdayLine(DaymindRun& run);

#endif  // DISPLAY_DISPLAY_FLOW_H_
