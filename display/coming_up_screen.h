// The "coming up" screen: the reminders of the days ahead, a line each, drawn as the
// reminder screen is (yellow on blue), until Enter; or one notification in its place.
#ifndef DISPLAY_COMING_UP_SCREEN_H_
#define DISPLAY_COMING_UP_SCREEN_H_

#include <string>
#include <vector>

#include "display/reminder_notification.h"

struct DaymindRun;

// Where the lines go on a screen of width x height pixels: under the heading, within the 25
// rows of 16 pixels a text screen has, at the reminder's size (2) a line every other row
// where they all fit so, else small (1) a line a row. As many as fit, and where not all do,
// the last row says how many more there are.
struct ComingUpLayout {
  int size;   // the lines' character size
  int shown;  // how many lines are drawn
  int more;   // how many are not: "and 3 more" follows them; 0 when all are shown
};
ComingUpLayout LayOutComingUp(int width, int height, const std::vector<std::string>& lines);
// "and 3 more".
std::string MoreLine(int more);

// Returns with the text mode back, blank, as ShowReminder does (and ends the program with
// "graphics error" where it does). With --notify, or --notify=fallback where no screen can
// show it, one notification "daymind: coming up" with a line of its body for each line;
// sent once through `sent` where one is given.
void ShowComingUp(const DaymindRun& run, const std::vector<std::string>& lines,
                  SentNotifications* sent);

#endif  // DISPLAY_COMING_UP_SCREEN_H_
