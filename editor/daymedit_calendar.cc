// daymedit-calendar: daymedit's import and export, which need the iCalendar library. Run
// by daymedit as `daymedit-calendar import|export ARGUMENT...`.
#include "editor/command_table.h"

int main(int argc, char** argv) { editor::RunCalendarHelper(argc, argv); }
