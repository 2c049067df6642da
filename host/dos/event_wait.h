// The wait of a program that stays between the times it has work: until a source it watches
// has something (the drive's directory, the session bus), a time limit passes, or a signal's
// flag is set. The flags are looked at with their signals blocked and the wait lets them in,
// so a signal never waits for the time limit.
#ifndef HOST_DOS_EVENT_WAIT_H_
#define HOST_DOS_EVENT_WAIT_H_

#include <cstdint>
#include <initializer_list>

namespace dos {

// Something a wait can watch: a host descriptor that becomes readable. Taking what came is
// the source's own business.
class WaitSource {
 public:
  virtual int Descriptor() const = 0;  // -1: nothing to watch now

 protected:
  ~WaitSource() = default;
};

enum class Woken {
  kSource,   // a source has something
  kTimeout,  // the time limit passed
  kRequest,  // a break, a termination, a stop or a repaint is pending
};
// Sources may be nullptr. The limit is in milliseconds of the monotonic clock, which stands
// still while the machine sleeps.
Woken WaitForEvents(std::initializer_list<const WaitSource*> sources, int64_t limit_ms);

// Milliseconds from now to the start of the next local date, the time zone looked up anew.
int64_t MillisecondsToNextDate();

}  // namespace dos

#endif  // HOST_DOS_EVENT_WAIT_H_
