#include "System/TimeClock.h"

#include <atomic>
#include <ctime>

namespace Halvorn {

namespace {
std::atomic<MonotonicClockFn> sMonotonicClock{&HostMonotonicNanoseconds};
std::atomic<CalendarClockFn> sCalendarClock{&HostCalendarNanoseconds};
}  // namespace

uint64_t HostMonotonicNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint64_t>(ts.tv_sec) * 1000000000ull + static_cast<uint64_t>(ts.tv_nsec);
}

int64_t HostCalendarNanoseconds() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return static_cast<int64_t>(ts.tv_sec) * 1000000000ll + ts.tv_nsec;
}

MonotonicClockFn SetMonotonicClock(MonotonicClockFn inClock) {
  return sMonotonicClock.exchange(inClock ? inClock : &HostMonotonicNanoseconds);
}

CalendarClockFn SetCalendarClock(CalendarClockFn inClock) {
  return sCalendarClock.exchange(inClock ? inClock : &HostCalendarNanoseconds);
}

uint64_t MonotonicNanoseconds() { return sMonotonicClock.load(std::memory_order_relaxed)(); }

uint64_t MonotonicMicroseconds() { return MonotonicNanoseconds() / 1000u; }

int64_t CalendarNanoseconds() { return sCalendarClock.load(std::memory_order_relaxed)(); }

}  // namespace Halvorn
