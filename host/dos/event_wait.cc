/*
 * Waits on up to four descriptors, a time limit and the signal flags together, and works out how
 * long remains until the local date changes. A pending request outranks a readable source, and a
 * source outranks the timeout. Nothing is read from the descriptors here, so a source left
 * undrained wakes the next wait at once.
 */
#include "host/dos/event_wait.h"

#include <poll.h>
#include <signal.h>

#include <cerrno>
#include <ctime>

#include "host/dos/signals.h"

namespace dos {
namespace {

constexpr int kMostSources = 4;

bool RequestPending() {
  return BreakPending() || TerminatePending() || StopPending() || RepaintPending();
}

}  // namespace

Woken WaitForEvents(std::initializer_list<const WaitSource*> sources, int64_t limit_ms) {
  struct pollfd watched[kMostSources];
  nfds_t count = 0;
  for (const WaitSource* source : sources) {
    if (source == nullptr || source->Descriptor() < 0 || count == kMostSources) continue;
    watched[count++] = {source->Descriptor(), POLLIN, 0};
  }
  if (limit_ms < 0) limit_ms = 0;
  const struct timespec limit = {time_t(limit_ms / 1000), long(limit_ms % 1000) * 1000000L};
  sigset_t handled = HandledSignals(), old;
  sigprocmask(SIG_BLOCK, &handled, &old);
  int ready = 0, poll_errno = 0;
  // The signals are blocked before this test, and ppoll puts the old mask back only while it
  // sleeps. A signal landing between test and sleep therefore interrupts ppoll instead of going
  // unnoticed until the limit.
  if (!RequestPending()) {
    ready = ppoll(watched, count, &limit, &old);
    poll_errno = errno;
  }
  const bool requested = RequestPending();
  sigprocmask(SIG_SETMASK, &old, nullptr);
  if (requested) return Woken::kRequest;
  // A wait the host refuses still takes its time: the caller never spins.
  if (ready < 0 && poll_errno != EINTR) nanosleep(&limit, nullptr);
  return ready > 0 ? Woken::kSource : Woken::kTimeout;
}

int64_t MillisecondsToNextDate() {
  tzset();  // localtime_r keeps the zone it first read
  struct timespec now;
  clock_gettime(CLOCK_REALTIME, &now);
  struct tm next;
  localtime_r(&now.tv_sec, &next);
  next.tm_mday += 1;
  next.tm_hour = next.tm_min = next.tm_sec = 0;
  next.tm_isdst = -1;  // whatever daylight saving time says then
  const time_t midnight = mktime(&next);
  // At 23:59:59.250 the whole seconds give 1000 and the fraction takes off 250, leaving 750.
  return (int64_t(midnight) - int64_t(now.tv_sec)) * 1000 - now.tv_nsec / 1000000;
}

}  // namespace dos
