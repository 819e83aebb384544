// The clocks every timing function of the layer reads. Both sit behind hooks so that tests, demos and
// tools can drive time by hand instead of sleeping.
#pragma once

#include <cstdint>

namespace Halvorn {

// Nanoseconds since the machine started; must never go backwards.
using MonotonicClockFn = uint64_t (*)();
// Nanoseconds since 1 January 1970 00:00 Greenwich (calendar time).
using CalendarClockFn = int64_t (*)();

// Install a clock; null puts the host clock back. Returns the clock that was installed before.
MonotonicClockFn SetMonotonicClock(MonotonicClockFn inClock);
CalendarClockFn SetCalendarClock(CalendarClockFn inClock);

uint64_t MonotonicNanoseconds();
uint64_t MonotonicMicroseconds();
int64_t CalendarNanoseconds();

// The host clocks themselves, for hooks that want to offset or scale them.
uint64_t HostMonotonicNanoseconds();
int64_t HostCalendarNanoseconds();

}  // namespace Halvorn
