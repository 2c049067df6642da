#include "display/coming_up_screen.h"

#include <algorithm>
#include <cstdint>

#include "display/daymind_run.h"
#include "display/reminder_screen.h"
#include "host/graph/graph.h"

namespace {

constexpr const char* kHeading = "coming up";
constexpr int kFont = 0;  // the built-in 8 x 8 font
constexpr int kHorizontal = 0;
constexpr int kRow = 16;            // pixels a row: one of a text screen's and a terminal's
constexpr int kHeadingY = kRow;     // the top row is left to what is typed
constexpr int kFirstLineY = 3 * kRow;
constexpr int kTextRows = 25;       // all in sight on a terminal of 25 rows
constexpr int kLargeSize = 2;       // the reminder's, 16 x 16 pixels a character
constexpr int kCellWidth = 8;       // pixels of a character at size 1

bool FitsAcross(const std::string& line, int size, int width) {
  return int(line.size()) * kCellWidth * size <= width;
}

// The lines at a size, a line every `size` rows.
ComingUpLayout AtSize(int size, int height, const std::vector<std::string>& lines) {
  const int bottom = std::min(height, kTextRows * kRow);
  const int rows = std::max((bottom - kFirstLineY) / (kRow * size), 1);
  const int count = int(lines.size());
  if (count <= rows) return {size, count, 0};
  return {size, rows - 1, count - (rows - 1)};
}

}  // namespace

std::string MoreLine(int more) { return "and " + std::to_string(more) + " more"; }

ComingUpLayout LayOutComingUp(int width, int height, const std::vector<std::string>& lines) {
  const ComingUpLayout large = AtSize(kLargeSize, height, lines);
  const bool fit = large.more == 0 && std::all_of(lines.begin(), lines.end(), [&](auto& line) {
                     return FitsAcross(line, kLargeSize, width);
                   });
  return fit ? large : AtSize(1, height, lines);
}

void ShowComingUp(const DaymindRun& run, const std::vector<std::string>& lines,
                  SentNotifications* sent) {
  const NotifyWhen notify = run.options.notify;
  const NotificationText text = ComingUpNotification(lines);
  if (NotifyInsteadOfScreen(notify, text, sent)) return;
  if (!StartReminderGraphics([&] { return NotifyWhereNoScreen(notify, text, sent); })) return;
  graph::OutTextXY(0, kHeadingY, kHeading);
  const ComingUpLayout layout =
      LayOutComingUp(graph::GetMaxX() + 1, graph::GetMaxY() + 1, lines);
  graph::SetTextStyle(kFont, kHorizontal, uint16_t(layout.size));
  // Small text stands in the middle of its row, large text on a row with an empty one below.
  const int inset = std::max((kRow - kCellWidth * layout.size) / 2, 0);
  const int pitch = kRow * layout.size;
  int y = kFirstLineY + inset;
  for (int i = 0; i < layout.shown; ++i, y += pitch) graph::OutTextXY(0, int16_t(y), lines[size_t(i)]);
  if (layout.more > 0) graph::OutTextXY(0, int16_t(y), MoreLine(layout.more));
  WaitForEnterAndClose();
}
