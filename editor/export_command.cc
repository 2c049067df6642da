// daymedit export: the reminders as one iCalendar file on standard output.
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "editor/calendar_commands.h"
#include "editor/calendar_uid.h"
#include "editor/ical_dates.h"
#include "editor/plain_output.h"
#include "editor/record_lines.h"
#include "shared/reminder_file_records.h"
#include "shared/runtime.h"

namespace editor {

void ExportCommand(const Command& command, const cmdline::CommandLine& line) {
  LeapDay leap = LeapDay::kNowhere;
  if (auto rule = line.Value(kLeapDayOption.name)) ParseLeapDay(*rule, &leap);
  std::string why;
  // This has to succeed before WriteICalendar, which calls libical through the pointer that
  // ICalendarReady sets.
  if (!ICalendarReady(&why)) Fail(command, why);
  rt::InitRunTime();
  rt::ReportOnErrorOutput();
  std::string bytes;
  if (int error = ReadWholeReminderFile(&bytes)) rt::RunError(error);
  std::vector<ReminderRecord> records;
  std::vector<std::string> uids;
  std::map<std::string, int> copies;
  std::string left_out;
  ReminderScanner scanner(bytes);
  RecordInFile record;
  // The number goes up for a record that is left out too, so it is the record's place in the file.
  for (size_t number = 1; scanner.Next(&record); ++number) {
    if (!IsPossibleDate(record.month, record.day)) {
      left_out += "daymedit export: left out, no such date: ";
      AppendListLine(number, record.month, record.day, record.message, &left_out);
      continue;
    }
    ReminderRecord whole = {std::string(record.message), record.month, record.day};
    // Counts the identical records before this one: two of "dentist" on 3/9 get copies 0 and 1,
    // and so UIDs of their own. Month and day stand first, so a slash in a message cannot make two
    // different records share a key.
    const int copy = copies[std::to_string(whole.month) + "/" + std::to_string(whole.day) + "/" +
                            whole.message]++;
    uids.push_back(ExportUid(whole, copy));
    records.push_back(std::move(whole));
  }
  // Checked before any output, so that a file that fails halfway does not give a partial calendar.
  if (scanner.error()) rt::RunError(scanner.error());
  PutOutput(WriteICalendar(records, uids, leap));
  FlushOutput();
  if (!left_out.empty()) std::fputs(left_out.c_str(), stderr);
  rt::Stop(rt::kExitNormal);
}

}  // namespace editor
