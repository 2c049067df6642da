// daymedit list: the records the display program reads, numbered, one a line.
#include <string>

#include "editor/commands.h"
#include "editor/plain_output.h"
#include "editor/record_lines.h"
#include "host/dos/dos.h"
#include "shared/reminder_file.h"
#include "shared/reminder_file_records.h"
#include "shared/runtime.h"

namespace editor {

void ListCommand(const Command& command, const Arguments& arguments) {
  if (!TakeOptions(command, arguments, {}).empty()) UsageError(command, "takes no arguments");
  rt::InitRunTime();
  rt::ReportOnErrorOutput();
  // A file that ends in an error prints nothing: the display program's own reading goes
  // through it first, and a bad number ends the command there with its report.
  rt::TextFile file;
  rt::BindName(file, kReminderFileName);
  rt::OpenForReading(file);
  rt::IOCheck();
  ReminderRecord whole;
  do SkipRemindersNotOn(file, 0, 0);
  while (ReadReminder(file, &whole));
  rt::Close(file);
  rt::IOCheck();

  uint16_t handle = 0;
  if (int error = dos::Open(kReminderFileName, dos::Access::kRead, &handle)) rt::RunError(error);
  RecordInFile record;
  ReminderBlocks records(handle);
  for (size_t number = 1; records.Next(&record); ++number) {
    AppendListLine(number, record, OutputWaiting());
    OutputAppended();
  }
  if (records.error()) rt::RunError(records.error());
  if (int error = dos::Close(handle)) rt::RunError(error);
  FlushOutput();
  rt::Stop(rt::kExitNormal);
}

}  // namespace editor
