// daymedit add MESSAGE MONTH DAY: one reminder appended, as the menu appends it.
#include <string>
#include <vector>

#include "editor/commands.h"
#include "editor/message_argument.h"
#include "shared/number_reader.h"
#include "shared/reminder_file_changes.h"
#include "shared/calendar.h"
#include "shared/runtime.h"

namespace editor {
namespace {

// Indexed by month - 1, so only a month already checked as 1 to 12 may be looked up.
const char* const kMonthNames[] = {"January",   "February", "March",    "April",
                                   "May",       "June",     "July",     "August",
                                   "September", "October",  "November", "December"};

int32_t NumberArgument(const Command& command, std::string_view what, std::string_view word) {
  int32_t value = 0;
  if (!rt::ParseNumber(word, &value))
    UsageError(command, std::string(what) + " '" + std::string(word) + "' is not a number");
  return value;
}

}  // namespace

// The words are checked before the run time starts and AddReminder changes the file: first their
// count, then the two numbers, the month, the day in it and last the message.
void AddCommand(const Command& command, const cmdline::CommandLine& line) {
  const std::vector<std::string_view>& words = line.operands();
  if (words.size() != 3) UsageError(command, "takes a message, a month and a day");
  const int32_t month = NumberArgument(command, "month", words[1]);
  const int32_t day = NumberArgument(command, "day", words[2]);
  // DaysInMonth gives 0 for a month outside 1 to 12. This has to come before the day's check,
  // whose error text looks up the month's name.
  if (DaysInMonth(month) == 0)
    Refuse(command, "month " + std::to_string(month) + " is outside 1-12");
  if (!IsPossibleDate(month, day))
    Refuse(command, std::string(kMonthNames[month - 1]) + " has no day " + std::to_string(day));
  std::string message;
  const std::string problem = MessageFromArgument(words[0], &message);
  if (!problem.empty()) Refuse(command, problem);

  rt::InitRunTime();
  rt::ReportOnErrorOutput();
  // The narrowing loses nothing: both numbers have passed the date check.
  AddReminder(message, int16_t(month), int16_t(day));
  rt::Stop(rt::kExitNormal);
}

}  // namespace editor
