// daymedit import FILE...: the dates of calendars, cards and another data.dat added.
#include <string>
#include <vector>

#include "editor/calendar_commands.h"
#include "editor/ical_dates.h"
#include "editor/import_plan.h"
#include "editor/plain_output.h"
#include "editor/vcard_dates.h"
#include "host/dos/dos.h"
#include "host/dos/host_files.h"
#include "shared/plain_text.h"
#include "shared/reminder_file_changes.h"
#include "shared/reminder_file_records.h"
#include "shared/runtime.h"

namespace editor {
namespace {

struct Source {
  std::string name;  // as the report shows it
  FoundDates found;
};

// Another data.dat: its records as the display program reads them.
bool ReadReminderFileDates(const std::string& bytes, FoundDates* found) {
  found->merge = true;
  ReminderScanner scanner(bytes);
  RecordInFile record;
  while (scanner.Next(&record)) found->Add(std::string(record.message), record.month, record.day);
  return scanner.error() == 0;
}

Source ReadSource(const Command& command, std::string_view argument, bool yearly, Today today) {
  Source source;
  std::string bytes;
  const bool standard_input = argument == "-";
  source.name = standard_input ? "standard input" : std::string(argument);
  const int err = standard_input ? dos::ReadStandardInput(&bytes)
                                 : dos::ReadHostFile(std::string(argument), &bytes);
  if (err) Refuse(command, source.name + ": " + dos::HostErrorText(err));
  std::string why;
  if (IsICalendar(bytes)) {
    if (!ICalendarReady(&why)) Fail(command, source.name + ": an iCalendar file, and " + why);
    source.found = ReadICalendarDates(bytes, yearly, today);
  } else if (IsVCard(bytes)) {
    source.found = ReadVCardDates(bytes);
  } else if (!ReadReminderFileDates(bytes, &source.found)) {
    Refuse(command, source.name +
                        ": neither a calendar, nor a card, nor a reminder file "
                        "(a number that is none: error 106)");
  }
  return source;
}

std::vector<ReminderRecord> RecordsOf(std::string_view bytes) {
  std::vector<ReminderRecord> present;
  ReminderScanner scanner(bytes);
  RecordInFile record;
  while (scanner.Next(&record))
    present.push_back({std::string(record.message), record.month, record.day});
  if (scanner.error()) rt::RunError(scanner.error());
  return present;
}

// What "data.dat" holds now, read without a change in mind; empty when it does not exist.
std::string PresentBytes() {
  std::string bytes;
  const int error = ReadWholeReminderFile(&bytes);
  if (error && error != dos::kFileNotFound) rt::RunError(error);
  return bytes;
}

}  // namespace

void ImportCommand(const Command& command, const cmdline::CommandLine& line) {
  const bool dry_run = line.Given("--dry-run"), yearly = line.Given("--yearly");
  const std::vector<std::string_view>& files = line.operands();
  if (files.empty()) UsageError(command, "takes one or more files");
  rt::InitRunTime();
  rt::ReportOnErrorOutput();
  const dos::Date date = dos::GetDate();
  const Today today = {date.year, date.month, date.day};
  std::vector<Source> sources;
  for (std::string_view file : files)
    sources.push_back(ReadSource(command, file, yearly, today));

  // The file is read, compared and replaced under its lock, so that no other writer's
  // change comes in between.
  rt::TextFile file;
  std::string bytes;
  if (!dry_run) {
    CreateReminderFileIfMissing();
    rt::BindName(file, kReminderFileName);
    rt::OpenForChange(file);
    rt::IOCheck();
    if (!rt::LockHeld(file))
      Fail(command, "data.dat cannot be locked here (the file system has no locks); nothing added");
    if (int error = rt::ReadWholeFile(file, &bytes)) rt::RunError(error);
  } else {
    bytes = PresentBytes();
  }
  ImportPlan plan(RecordsOf(bytes));
  std::string report;
  const plain::PlainText plain_text;
  for (const Source& source : sources) {
    const ImportCount count = plan.Take(source.found);
    report += ImportReport(plain_text.Convert(source.name), count, source.found);
  }
  if (!dry_run) {
    if (plan.additions().empty())
      rt::Close(file);
    else
      rt::ReplaceFile(file, WithRecordsAppended(bytes, plan.additions()));
    rt::IOCheck();
  }
  PutOutput(report);
  FlushOutput();
  rt::Stop(rt::kExitNormal);
}

}  // namespace editor
