// daymind --watch: a start that stays. It shows what a --catch-up start shows, then, until
// SIGTERM or SIGHUP, each new day's reminders once the date changes (whatever changed it:
// midnight, a resume, the clock or the time zone set), and each reminder added for today
// once data.dat changes. One watcher a drive for each user.
#ifndef DISPLAY_WATCH_H_
#define DISPLAY_WATCH_H_

#include "display/daymind_run.h"

// Called once the run time has started; ends the program itself: exit 0 on SIGTERM or
// SIGHUP and when another watcher has the drive, 255 on Ctrl-C.
[[noreturn]] void Watch(DaymindRun& run);

#endif  // DISPLAY_WATCH_H_
