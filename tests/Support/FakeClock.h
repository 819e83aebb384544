// A hand-driven clock for the time tests: installs itself over both clock hooks and restores the host
// clocks when it goes out of scope.
#pragma once

#include "System/TimeClock.h"

#include <atomic>
#include <cstdint>

class FakeClock {
 public:
  FakeClock() {
    sMonotonic = 1000000000000ull;  // a machine that has run for a while
    sCalendar = 0;
    Halvorn::SetMonotonicClock(&Monotonic);
    Halvorn::SetCalendarClock(&Calendar);
  }
  ~FakeClock() {
    Halvorn::SetMonotonicClock(nullptr);
    Halvorn::SetCalendarClock(nullptr);
  }
  void AdvanceMs(uint64_t inMs) { sMonotonic += inMs * 1000000ull; }
  void SetMonotonicNs(uint64_t inNs) { sMonotonic = inNs; }
  void SetCalendarUnixSeconds(int64_t inSeconds, int64_t inNanos = 0) {
    sCalendar = inSeconds * 1000000000ll + inNanos;
  }

 private:
  static uint64_t Monotonic() { return sMonotonic.load(); }
  static int64_t Calendar() { return sCalendar.load(); }
  static inline std::atomic<uint64_t> sMonotonic{0};
  static inline std::atomic<int64_t> sCalendar{0};
};
