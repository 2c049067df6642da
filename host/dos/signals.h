// Ctrl-C and termination requests: the handlers only set flags, and the program looks at
// them where it can act. The restores registered here run on every way out.
#ifndef HOST_DOS_SIGNALS_H_
#define HOST_DOS_SIGNALS_H_

namespace dos {

void InstallHandlers();  // SIGINT as Ctrl-C / Ctrl-Break; SIGTERM, SIGHUP as termination
void RestoreHandlers();  // handlers of before, and every restore registered below; safe twice
void OnRestore(void (*restore)());  // run by RestoreHandlers, last registered first
bool BreakPending();
void ClearBreak();
bool TerminatePending();

}  // namespace dos

#endif  // HOST_DOS_SIGNALS_H_
