// daymedit import FILE...: the dates of calendars, cards and another data.dat added.
#include <string>
#include <vector>

#include "editor/commands.h"
#include "editor/import_plan.h"
#include "editor/import_table.h"
#include "editor/plain_output.h"
#include "host/dos/dos.h"
#include "shared/plain_text.h"
#include "shared/reminder_file_changes.h"
#include "shared/reminder_file_records.h"
#include "shared/runtime.h"

namespace editor {
namespace {

// One argument of the command line, read in full before any of its dates goes to the plan.
struct Source {
  std::string name;  // as the report shows it
  FoundDates found;
};

// The plan over the records of data.dat's bytes, which it keeps views of.
void TakePresent(std::string_view bytes, ImportPlan* plan) {
  ReminderScanner scanner(bytes);
  RecordInFile record;
  while (scanner.Next(&record)) plan->Present(record.message, record.month, record.day);
  if (scanner.error()) rt::RunError(scanner.error());
}

// What "data.dat" holds now, read without a change in mind; empty when it does not exist.
std::string PresentBytes() {
  std::string bytes;
  const int error = ReadWholeReminderFile(&bytes);
  // A dry run must not create data.dat, so a missing file counts as one without records.
  if (error && error != dos::kFileNotFound) rt::RunError(error);
  return bytes;
}

}  // namespace

void ImportCommand(const Command& command, const cmdline::CommandLine& line) {
  const bool dry_run = line.Given("--dry-run");
  const std::vector<std::string_view>& files = line.operands();
  if (files.empty()) UsageError(command, "takes one or more files");
  rt::InitRunTime();
  rt::ReportOnErrorOutput();
  ImportSettings settings;
  settings.yearly = line.Given("--yearly");
  settings.today = TodaysDate();
  // Every file is read before data.dat is opened, so that one refused changes nothing.
  std::vector<Source> sources;
  for (std::string_view file : files) {
    ImportSource source(command, file);
    sources.push_back({source.name(), ReadImportSource(command, source, settings)});
  }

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
  std::string report;
  std::vector<ReminderRecord> additions;
  {
    ImportPlan plan;
    TakePresent(bytes, &plan);
    const plain::PlainText plain_text;
    for (Source& source : sources) {
      const ImportCount count = plan.Take(source.found);
      report += ImportReport(plain_text.Convert(source.name), count, source.found);
    }
  }
  for (Source& source : sources) MoveAdditions(source.found, &additions);
  if (!dry_run) {
    if (additions.empty())
      rt::Close(file);
    else
      rt::ReplaceFile(file, WithRecordsAppended(bytes, additions));
    rt::IOCheck();
  }
  PutOutput(report);
  FlushOutput();
  rt::Stop(rt::kExitNormal);
}

}  // namespace editor
