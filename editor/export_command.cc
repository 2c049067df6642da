// daymedit export: the reminders as one iCalendar file on standard output.
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "editor/calendar_commands.h"
#include "editor/ical_dates.h"
#include "editor/plain_output.h"
#include "editor/record_lines.h"
#include "host/dos/fnv.h"
#include "shared/reminder_file_records.h"
#include "shared/runtime.h"

namespace editor {
namespace {

// A UID that stays from one export to the next: from the month, the day, the message and
// which copy it is among identical records.
std::string Uid(const ReminderRecord& record, int copy) {
  const std::string key = std::to_string(record.month) + "/" + std::to_string(record.day) + "/" +
                          std::to_string(copy) + "/" + record.message;
  const uint64_t hash = dos::HashFnv1a<uint64_t>(key);
  char uid[64];
  std::snprintf(uid, sizeof uid, "%016llx-%d-%d-%d@daymedit", static_cast<unsigned long long>(hash),
                record.month, record.day, copy);
  return uid;
}

}  // namespace

void ExportCommand(const Command& command, const cmdline::CommandLine& line) {
  LeapDay leap = LeapDay::kNowhere;
  if (auto rule = line.Value(kLeapDayOption.name)) ParseLeapDay(*rule, &leap);
  std::string why;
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
  for (size_t number = 1; scanner.Next(&record); ++number) {
    if (!IsPossibleDate(record.month, record.day)) {
      left_out += "daymedit export: left out, no such date: ";
      AppendListLine(number, record.month, record.day, record.message, &left_out);
      continue;
    }
    ReminderRecord whole = {std::string(record.message), record.month, record.day};
    const int copy = copies[std::to_string(whole.month) + "/" + std::to_string(whole.day) + "/" +
                            whole.message]++;
    uids.push_back(Uid(whole, copy));
    records.push_back(std::move(whole));
  }
  if (scanner.error()) rt::RunError(scanner.error());
  PutOutput(WriteICalendar(records, uids, leap));
  FlushOutput();
  if (!left_out.empty()) std::fputs(left_out.c_str(), stderr);
  rt::Stop(rt::kExitNormal);
}

}  // namespace editor
