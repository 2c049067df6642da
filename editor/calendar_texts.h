// The words of import and export, which daymedit lists and its calendar helper runs.
#ifndef EDITOR_CALENDAR_TEXTS_H_
#define EDITOR_CALENDAR_TEXTS_H_

namespace editor {

inline constexpr const char* kImportSynopsis = "[--dry-run] [--yearly] FILE...";
inline constexpr const char* kImportSummary = "add the dates of calendars, cards, a data.dat";
// The pieces join into one string. Each option line starts with its own line break, which leaves a
// blank line after the paragraph, and only the last one ends with a break. An option added at the
// end has to take over that final break.
inline constexpr const char* kImportHelp =
    "Adds the yearly events of iCalendar files, the birthdays and anniversaries of vCard\n"
    "files and the reminders of another data.dat (- for standard input; the format is\n"
    "told by the content). A reminder already there is not added again.\n"
    "\n  --dry-run  print what would be done, change nothing"
    "\n  --yearly   take all-day events that do not repeat as yearly\n";
// The values are spelled as in daymind's own --leap-day option; keep the two alike.
inline constexpr const char* kExportSynopsis = "[--leap-day=feb28|mar1]";
inline constexpr const char* kExportSummary = "write the reminders as an iCalendar file";
inline constexpr const char* kExportHelp =
    "Writes the reminders to standard output as iCalendar: one all-day event a reminder,\n"
    "repeating every year.\n"
    "\n  --leap-day=feb28  29 February shows on 28 February in other years"
    "\n  --leap-day=mar1   29 February shows on 1 March in other years\n";

}  // namespace editor

#endif  // EDITOR_CALENDAR_TEXTS_H_
