// What a test changes in the layers' state, set for the life of one object and put back when
// it goes, however the test ends: members of a fixture, in place of SetUp and TearDown.
#ifndef TESTING_TEST_HOOKS_H_
#define TESTING_TEST_HOOKS_H_

#include "host/dos/dos.h"
#include "shared/runtime.h"

// The run time's recorded failure cleared at the start and at the end, so that one test's
// failure never shows in the next.
class CleanIOResult {
 public:
  CleanIOResult() { rt::TakeIOResult(); }
  ~CleanIOResult() { rt::TakeIOResult(); }
  CleanIOResult(const CleanIOResult&) = delete;
  CleanIOResult& operator=(const CleanIOResult&) = delete;
};

// The date service answers from clock until the end; then from the host's clock again.
class ClockInPlace {
 public:
  explicit ClockInPlace(dos::Date (*clock)()) { dos::SetClockForTesting(clock); }
  ~ClockInPlace() { dos::SetClockForTesting(nullptr); }
  ClockInPlace(const ClockInPlace&) = delete;
  ClockInPlace& operator=(const ClockInPlace&) = delete;
};

#endif  // TESTING_TEST_HOOKS_H_
