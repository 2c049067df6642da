// The iCalendar importer: daymedit hands the calendar to its calendar helper, which reads
// it with libical (daymedit-calendar read-calendar), and takes back what it found.
#include <cerrno>
#include <string>
#include <vector>

#include "editor/calendar_helper.h"
#include "editor/import_table.h"
#include "shared/runtime.h"

namespace editor {
namespace {

// What the helper wrote, line by line; a part line waits for its end. "! WHY" says the
// helper cannot read calendars here.
class HelperAnswer {
 public:
  void Take(std::string* output) {
    size_t start = 0;
    for (size_t end; (end = output->find('\n', start)) != std::string::npos; start = end + 1) {
      const std::string_view line(output->data() + start, end - start);
      if (line.starts_with("! "))
        cannot_ = line.substr(2);
      else if (!DecodeLine(line, &found_))
        wrong_ = true;
    }
    output->erase(0, start);
  }
  FoundDates found_;
  std::string cannot_;
  bool wrong_ = false;
};

}  // namespace

FoundDates ReadCalendarThroughHelper(const Command& command, ImportSource& source,
                                     const ImportSettings& settings) {
  const std::string what = source.name() + ": an iCalendar file, and ";
  std::vector<std::string> argv = {"daymedit-calendar", "read-calendar"};
  if (settings.yearly) argv.push_back("--yearly");
  dos::FilterProgram helper;
  if (int err = helper.Start(kCalendarHelperFromBin, argv))
    Fail(command, what + "its reader " + kCalendarHelperFromBin + " cannot run: " +
                      dos::HostErrorText(err));
  HelperAnswer answer;
  std::string output;
  int err = 0;
  for (const std::string* piece = &source.head(); !piece->empty() && !err; piece = &source.Next()) {
    err = helper.Give(*piece, &output);
    answer.Take(&output);
  }
  if (!err || err == EPIPE) err = helper.TakeRest(&output);
  answer.Take(&output);
  const int code = helper.Wait();
  if (!answer.cannot_.empty()) Fail(command, what + answer.cannot_);
  if (code != 0) rt::Stop(code);  // its report is on standard error
  if (err || answer.wrong_ || !output.empty())
    Fail(command, what + "its reader " + kCalendarHelperFromBin + " answered otherwise than it should");
  return std::move(answer.found_);
}

}  // namespace editor
