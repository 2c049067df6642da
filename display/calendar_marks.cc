/*
 * Builds the escape sequences that surround a marked day from what the terminal can do: the
 * reminder's colours or else bold, with reverse video for today.
 */
#include "display/calendar_marks.h"

#include "host/bios/view/terminal_view_colors.h"
#include "host/terminal/escapes.h"

namespace {

constexpr uint8_t kReminderAttribute = 0x1E;  // yellow (14) on blue (1), as the reminder screen
constexpr const char* kBold = "1";
constexpr const char* kReverse = "7";

}  // namespace

MarkForms MarkFormsFor(const term::Abilities& abilities) {
  MarkForms forms;
  // With `after` left empty Shown() is false, so the page works out no marks.
  if (abilities.kind == term::Kind::kNone || !abilities.cursor_addressing) return forms;
  const std::string reminder = abilities.kind == term::Kind::kColor
                                   ? bios::SgrFor(kReminderAttribute, true)
                                   : std::string(kBold);
  term::AppendSgr(reminder, &forms.before[kHasReminder]);
  term::AppendSgr(kReverse, &forms.before[kIsToday]);
  // One sequence sets both marks, at index 1 | 2 = 3; without colours it is 1;7.
  term::AppendSgr(reminder + ";" + kReverse, &forms.before[kHasReminder | kIsToday]);
  term::AppendDefaultColors(&forms.after);
  return forms;
}
