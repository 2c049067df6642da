// A step that may crash, hang or abort (a display library coming up) tried first in a child
// process, so that whatever it does there costs the program nothing: the child reports
// through a pipe and ends with dos::ExitChild, never running the program's exit sequence
// (the terminal's restore among them), and one that takes too long is killed.
#ifndef HOST_BIOS_VIEW_PROBE_IN_CHILD_H_
#define HOST_BIOS_VIEW_PROBE_IN_CHILD_H_

namespace bios {

// Long enough for a display library to come up on a loaded machine.
constexpr int kProbeTimeLimitMs = 5000;

// True when attempt, run in a child with default signal actions and standard input, output
// and error on /dev/null, returned true within the time limit; false when it returned false,
// crashed, aborted, hung or no child could be made.
bool SucceedsInChild(bool (*attempt)(), int time_limit_ms);

}  // namespace bios

#endif  // HOST_BIOS_VIEW_PROBE_IN_CHILD_H_
