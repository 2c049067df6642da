// daymedit remove N...: the records with those numbers taken out of data.dat, every other
// byte kept.
#include <string>
#include <utility>
#include <vector>

#include "editor/commands.h"
#include "editor/plain_output.h"
#include "editor/record_lines.h"
#include "shared/number_reader.h"
#include "shared/reminder_file.h"
#include "shared/reminder_file_changes.h"
#include "shared/reminder_file_records.h"
#include "shared/runtime.h"

namespace editor {
namespace {

// Reads the operands as record numbers, in the order given and with repeats kept. A bad word is a
// usage error, told before data.dat is touched.
std::vector<size_t> RecordNumbers(const Command& command,
                                  const std::vector<std::string_view>& words) {
  if (words.empty()) UsageError(command, "takes the numbers of the reminders, as list gives them");
  std::vector<size_t> numbers;
  for (std::string_view word : words) {
    size_t number = 0;
    // Nine digits at most, so that the largest, 999999999, fits a size_t of 32 bits too.
    bool digits = !word.empty() && word.size() <= 9;
    for (char c : word) {
      digits = digits && c >= '0' && c <= '9';
      // Other characters and overlong words give a meaningless sum here, but unsigned arithmetic
      // just wraps, and digits is already false, so the sum is not used.
      number = number * 10 + size_t(c - '0');
    }
    // Records count from 1, so 0 is refused; leading zeros are taken, 007 being 7.
    if (!digits || number == 0)
      UsageError(command, "'" + std::string(word) + "' is not the number of a reminder");
    numbers.push_back(number);
  }
  return numbers;
}

// The removed records on standard output, written out before the file is replaced: what
// cannot be written ends the command (exit 1) with data.dat as it was.
void ShowRemoved(const RemovedRecords& removed) {
  std::string lines;
  for (const auto& [number, whole] : removed)
    AppendListLine(number, whole.month, whole.day, whole.message, &lines);
  PutOutput(lines);
  // Without this the lines could still be waiting when the file is replaced, and a failed write
  // would show too late to keep the records.
  FlushOutput();
}

}  // namespace

void RemoveCommand(const Command& command, const cmdline::CommandLine& line) {
  const bool dry_run = line.Given("--dry-run");
  const std::vector<size_t> numbers = RecordNumbers(command, line.operands());
  rt::InitRunTime();
  rt::ReportOnErrorOutput();
  RemovedRecords removed;
  size_t missing = 0;
  // ShowRemoved is handed over to run inside the call, once the records are known and before the
  // file is replaced. The cases after kRemoved have no break: they rely on Refuse and Fail ending
  // the command. missing is the number that the kNoSuchRecord message names.
  switch (RemoveReminders(numbers, dry_run, &removed, &missing, ShowRemoved)) {
    case RemoveResult::kRemoved:
      break;
    case RemoveResult::kNoSuchRecord:
      Refuse(command, "there is no reminder " + std::to_string(missing) +
                          " (see daymedit list); nothing removed");
    case RemoveResult::kWouldChange:
      Refuse(command,
             "taking those out would join the lines around them and change another "
             "reminder; nothing removed");
    case RemoveResult::kNoLock:
      Fail(command,
           "data.dat cannot be locked here (the file system has no locks); "
           "nothing removed");
  }
  rt::Stop(rt::kExitNormal);
}

}  // namespace editor
