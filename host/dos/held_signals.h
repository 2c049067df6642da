// Holding signals over a step that must not be cut in two (an append to a file and its
// undoing): every signal that arrives meanwhile waits, and is delivered when the step is
// complete. Faults of the program itself (SIGSEGV and the like) are never held.
#ifndef HOST_DOS_HELD_SIGNALS_H_
#define HOST_DOS_HELD_SIGNALS_H_

namespace dos {

void HoldSignals();     // safe when already held
void ReleaseSignals();  // the signal mask of before; safe when not held

}  // namespace dos

#endif  // HOST_DOS_HELD_SIGNALS_H_
