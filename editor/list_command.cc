// daymedit list: the records the display program reads, numbered, one a line.
#include <string>

#include "editor/commands.h"
#include "editor/plain_output.h"
#include "editor/record_lines.h"
#include "shared/reminder_file_records.h"
#include "shared/runtime.h"

namespace editor {

void ListCommand(const Command& command, const Arguments& arguments) {
  if (!TakeOptions(command, arguments, {}).empty()) UsageError(command, "takes no arguments");
  rt::InitRunTime();
  rt::ReportOnErrorOutput();
  std::string bytes;
  if (int error = ReadWholeReminderFile(&bytes)) rt::RunError(error);
  // A file that ends in an error prints nothing: the whole file is read first.
  ReminderScanner check(bytes);
  RecordInFile record;
  while (check.Next(&record)) {
  }
  if (check.error()) rt::RunError(check.error());
  ReminderScanner scanner(bytes);
  std::string line;
  for (size_t number = 1; scanner.Next(&record); ++number) {
    line.clear();
    AppendListLine(number, record, &line);
    PutOutput(line);
  }
  FlushOutput();
  rt::Stop(rt::kExitNormal);
}

}  // namespace editor
