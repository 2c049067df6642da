#include "display/reminder_screen.h"

#include <cstdint>

#include "display/daymind_run.h"
#include "display/reminder_notification.h"
#include "host/graph/graph.h"
#include "shared/crt.h"
#include "shared/runtime.h"

namespace {

constexpr int kBackgroundColor = 1;  // blue
constexpr int kDrawingColor = 14;    // yellow
constexpr int kFont = 0;             // the built-in 8 x 8 font
constexpr int kHorizontal = 0;
constexpr int kCharacterSize = 2;    // 16 x 16 pixels a character
constexpr int kTextX = 0;
constexpr int kTextY = 100;
constexpr int kLateColor = 15;  // white: the date of a late reminder, two text rows above
constexpr int kLateY = 64;

void StopWithGraphicsError() {
  rt::WriteLine(rt::Output(), "graphics error");
  rt::IOCheck();
  rt::Stop(rt::kExitGraphicsError);
}

}  // namespace

bool StartReminderGraphics(const std::function<bool()>& where_none) {
  int16_t graphics_driver = 0;  // detect
  int16_t graphics_mode = 0;    // chosen by InitGraph
  graph::InitGraph(graphics_driver, graphics_mode, "");
  if (graph::GraphResult() != 0) {
    // No terminal and no window: a notification, where one is asked for and a bus is there.
    if (graphics_driver == graph::kNotDetected && where_none()) return false;
    StopWithGraphicsError();
  }
  graph::SetBkColor(kBackgroundColor);
  graph::SetColor(kDrawingColor);
  graph::SetTextStyle(kFont, kHorizontal, kCharacterSize);
  return true;
}

void WaitForEnterAndClose() {
  crt::ShowScreen();  // the screen stands while the person reads it
  rt::SkipToNextLine(rt::Input());
  rt::IOCheck();
  graph::CloseGraph();
}

void ShowReminder(const DaymindRun& run, const std::string& message, std::string_view due,
                  SentNotifications* sent) {
  const NotifyWhen notify = run.options.notify;
  const NotificationText text = ReminderNotification(message, due);
  if (NotifyInsteadOfScreen(notify, text, sent)) return;
  if (!StartReminderGraphics([&] { return NotifyWhereNoScreen(notify, text, sent); })) return;
  graph::OutTextXY(kTextX, kTextY, message);
  if (!due.empty()) {
    graph::SetColor(kLateColor);
    graph::OutTextXY(kTextX, kLateY, "late, due " + std::string(due));
  }
  WaitForEnterAndClose();
}
