// daymedit list: the records the display program reads, numbered, one a line.
#include <string>

#include "editor/commands.h"
#include "editor/plain_output.h"
#include "editor/record_lines.h"
#include "shared/plain_text.h"
#include "shared/reminder_file.h"
#include "shared/runtime.h"

namespace editor {

void ListCommand(const Command&, const cmdline::CommandLine&) {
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

  // Then the same reading again, each record put straight into the output.
  rt::OpenForReading(file);
  rt::IOCheck();
  static_assert(kOutputRoom >= kLongestListLine);
  const plain::PlainText forms;
  RecordNumber number;
  ReminderBatch batch;
  while (ReadReminders(file, &batch)) {
    for (const PlainRecordView& record : batch) {
      const std::string_view message(record.message, record.length);
      OutputTo(PutListLine(number.Text(), record.month, record.day, message, forms, OutputRoom()));
      number.Next();
    }
  }
  rt::Close(file);
  rt::IOCheck();
  FlushOutput();
  rt::Stop(rt::kExitNormal);
}

}  // namespace editor
