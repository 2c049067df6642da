// daymedit-calendar read-calendar [--yearly]: the iCalendar text on standard input read
// with libical, what it holds written to standard output as daymedit's import takes it
// (found_dates.h), event by event as the text comes in.
#include <string>

#include "editor/calendar_commands.h"
#include "editor/ical_dates.h"
#include "editor/plain_output.h"
#include "host/dos/dos.h"
#include "host/dos/host_files.h"
#include "shared/runtime.h"

namespace editor {
namespace {

constexpr size_t kPiece = size_t(1) << 16;

const cmdline::Option kOptions[] = {
    {.name = "--yearly", .help = "take all-day events that do not repeat as yearly\n"},
};
const cmdline::Syntax kReadCalendar = {
    .name = "daymedit-calendar read-calendar",
    .options = kOptions,
    .purpose = "Writes what daymedit import takes of the calendar on standard input.\n",
    .version = false,
};

// "! WHY": the calendar cannot be read here; daymedit says so with the file's name.
[[noreturn]] void CannotRead(const std::string& why) {
  PutOutput("! " + why + "\n");
  FlushOutput();
  rt::Stop(rt::kExitCommandFailed);
}

void PutFound(FoundDates* found) {
  std::string text;
  AppendEncoded(*found, &text);
  *found = FoundDates();
  PutOutput(text);
}

}  // namespace

void ReadCalendarCommand(int argc, const char* const* argv) {
  const cmdline::CommandLine line = cmdline::Read(kReadCalendar, argc, argv);
  cmdline::Answer(line);
  if (!line.operands().empty()) cmdline::UsageError(kReadCalendar, "reads standard input only");
  rt::InitRunTime();
  rt::ReportOnErrorOutput();
  std::string why;
  if (!ICalendarReady(&why)) CannotRead(why);
  ICalendarReader reader(line.Given("--yearly"), TodaysDate());
  dos::HostInput input;
  input.OpenStandardInput();
  std::string piece;
  for (;;) {
    if (int err = input.Read(kPiece, &piece))
      CannotRead("standard input cannot be read: " + dos::HostErrorText(err));
    if (piece.empty()) break;
    reader.Feed(piece);
    PutFound(&reader.found());
  }
  reader.Finish();
  PutFound(&reader.found());
  FlushOutput();
  rt::Stop(rt::kExitNormal);
}

}  // namespace editor
