// Signals: the handlers only set flags, and the program looks at them where it can act.
// Ctrl-C is the break; TERM and HUP end the program with exit code 255; every other signal
// whose default ends the process ends it as that signal would, once the program has put the
// terminal back; the stop signals stop it once the terminal is given back, and SIGCONT and
// SIGWINCH ask for the screen to be shown again.
#ifndef HOST_DOS_SIGNALS_H_
#define HOST_DOS_SIGNALS_H_

#include <signal.h>

namespace dos {

void InstallHandlers();
// The handlers of before, but SIGPIPE and SIGXFSZ stay ignored (the exit sequence's last
// writes fail rather than kill); safe twice.
void RestoreHandlers();

bool BreakPending();
void ClearBreak();
// A signal that ends the program came: TERM, HUP, or another whose default ends it.
bool TerminatePending();
// A pending ending signal other than TERM and HUP takes its default action now (the
// program has put everything back); otherwise nothing happens.
void EndByPendingSignal();

// SIGTSTP, SIGTTIN or SIGTTOU came and the process has not stopped for it yet.
bool StopPending();
// What gives the terminal back before a stop and takes it again after; set by the
// terminal when it takes raw mode.
void OnStop(void (*give_back)(), void (*take_again)());
// With a stop pending: the terminal given back, the process stopped as by that signal,
// and after SIGCONT the terminal taken again. True when it stopped.
bool ObeyStop();
// SIGCONT or SIGWINCH came since the last call: the screen is to be shown again.
bool TakeRepaint();
// The same, left for TakeRepaint.
bool RepaintPending();

// The signals whose handlers set the flags above, for a wait that must see each of them
// (blocked while the flags are looked at, then let in by ppoll or pselect).
sigset_t HandledSignals();

}  // namespace dos

#endif  // HOST_DOS_SIGNALS_H_
