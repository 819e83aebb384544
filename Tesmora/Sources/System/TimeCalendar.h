// Calendar arithmetic shared by the time conversions and formatters: proleptic Gregorian dates over
// 64-bit seconds, independent of the host's time_t range.
#pragma once

#include "System/Win32Types.h"

#include <cstdint>
#include <ctime>

namespace Halvorn {

int64_t DaysFromCivil(int64_t inYear, unsigned inMonth, unsigned inDay);
void CivilFromDays(int64_t inDays, int64_t* outYear, unsigned* outMonth, unsigned* outDay);

// Greenwich calendar fields of Unix seconds; false when the year does not fit a SYSTEMTIME.
bool UnixSecondsToSystemTime(int64_t inUnixSeconds, SYSTEMTIME* outTime);
// A checked SYSTEMTIME (milliseconds ignored) to Unix seconds; false for a field out of range.
bool SystemTimeToUnixSeconds(const SYSTEMTIME& inTime, int64_t* outUnixSeconds);

// Local calendar fields of the current calendar clock (the clock hook), with its sub-second part.
void CurrentLocalTime(struct tm* outTm, int64_t* outNanoseconds = nullptr);

}  // namespace Halvorn
