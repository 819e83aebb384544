#include "System/TimeClock.h"
#include "System/TimeFunctions.h"

#include <cstring>

DWORD timeGetTime() { return static_cast<DWORD>(Halvorn::MonotonicMicroseconds() / 1000u); }

DWORD GetTickCount() { return static_cast<DWORD>(Halvorn::MonotonicMicroseconds() / 1000u); }

BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount) {
  lpPerformanceCount->QuadPart = static_cast<LONGLONG>(Halvorn::MonotonicMicroseconds());
  return TRUE;
}

BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency) {
  lpFrequency->QuadPart = 1000000;
  return TRUE;
}

uint64_t GetTimeInMilliSec() { return Halvorn::MonotonicMicroseconds(); }

uint64_t GetTimeInMicroSec() { return Halvorn::MonotonicMicroseconds() / 1000u; }

MMRESULT timeBeginPeriod(UINT) { return TIMERR_NOERROR; }

MMRESULT timeEndPeriod(UINT) { return TIMERR_NOERROR; }

MMRESULT timeGetDevCaps(LPTIMECAPS ptc, UINT cbtc) {
  if (!ptc) return TIMERR_NOERROR;
  std::memset(ptc, 0, cbtc < sizeof(TIMECAPS) ? cbtc : sizeof(TIMECAPS));
  if (cbtc >= sizeof(TIMECAPS)) {
    ptc->wPeriodMin = 1;
    ptc->wPeriodMax = 3600000;
  }
  return TIMERR_NOERROR;
}

UINT GetCaretBlinkTime() {
  // The host desktop has no caret setting; use the common half-second blink, in sixtieths of a second.
  const double ticks = 30.0;
  double ms = ticks * 1000.0 / 60.0;
  if (ms < 0) ms = 0;
  return static_cast<UINT>(ms);
}
