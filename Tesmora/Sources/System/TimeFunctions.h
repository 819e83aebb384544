// The Win32 clocks, multimedia timers, file/system/DOS time conversions and the time and date
// formatters. All clocks read the monotonic clock hook of System/TimeClock.h; current calendar time reads
// the calendar clock hook.
#pragma once

#include "System/Win32Types.h"

#include <cstdint>

// Multimedia timers.
using MMRESULT = UINT;
using LPTIMECALLBACK = void (*)(UINT uTimerID, UINT uMsg, DWORD_PTR dwUser, DWORD_PTR dw1, DWORD_PTR dw2);
#define TIMERR_NOERROR 0
#define TIMERR_NOCANDO 97
#define MMSYSERR_ERROR 1
#define MMSYSERR_NOMEM 7
#define MMSYSERR_NOTSUPPORTED 8
#define TIME_ONESHOT 0x0000
#define TIME_PERIODIC 0x0001
#define TIME_CALLBACK_FUNCTION 0x0000
#define TIME_CALLBACK_EVENT_SET 0x0010
#define TIME_CALLBACK_EVENT_PULSE 0x0020

struct TIMECAPS {
  UINT wPeriodMin;
  UINT wPeriodMax;
};
using LPTIMECAPS = TIMECAPS*;

struct TIME_ZONE_INFORMATION {
  LONG Bias;
  WCHAR StandardName[32];
  SYSTEMTIME StandardDate;
  LONG StandardBias;
  WCHAR DaylightName[32];
  SYSTEMTIME DaylightDate;
  LONG DaylightBias;
};
using LPTIME_ZONE_INFORMATION = TIME_ZONE_INFORMATION*;
#define TIME_ZONE_ID_UNKNOWN 0
#define TIME_ZONE_ID_STANDARD 1
#define TIME_ZONE_ID_DAYLIGHT 2

// Formatter flags.
#define TIME_NOMINUTESORSECONDS 0x1
#define TIME_NOSECONDS 0x2
#define TIME_NOTIMEMARKER 0x4
#define TIME_FORCE24HOURFORMAT 0x8
#define DATE_SHORTDATE 0x1
#define DATE_LONGDATE 0x2
#define DATE_YEARMONTH 0x8

// Clocks.
DWORD timeGetTime();
DWORD GetTickCount();
BOOL QueryPerformanceCounter(LARGE_INTEGER* lpPerformanceCount);
BOOL QueryPerformanceFrequency(LARGE_INTEGER* lpFrequency);
// As the callers know them: the first gives microseconds and the second milliseconds, despite the names.
uint64_t GetTimeInMilliSec();
uint64_t GetTimeInMicroSec();
MMRESULT timeBeginPeriod(UINT uPeriod);
MMRESULT timeEndPeriod(UINT uPeriod);
MMRESULT timeGetDevCaps(LPTIMECAPS ptc, UINT cbtc);
UINT GetCaretBlinkTime();

// Current time.
void GetLocalTime(LPSYSTEMTIME lpSystemTime);
void GetSystemTime(LPSYSTEMTIME lpSystemTime);
DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION lpTimeZoneInformation);
char* _strtime(char* buffer);

// Conversions.
BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime);
BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime);
BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime);
LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2);
BOOL FileTimeToDosDateTime(const FILETIME* lpFileTime, LPWORD lpFatDate, LPWORD lpFatTime);
BOOL CoFileTimeToDosDateTime(const FILETIME* lpFileTime, LPWORD lpFatDate, LPWORD lpFatTime);

// Formatting. The locale and the caller's format are ignored; the flags choose the form.
int GetTimeFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCSTR lpFormat, LPSTR lpTimeStr,
                   int cchTime);
int GetDateFormatA(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCSTR lpFormat, LPSTR lpDateStr,
                   int cchDate);
int GetTimeFormatW(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCWSTR lpFormat, LPWSTR lpTimeStr,
                   int cchTime);
int GetDateFormatW(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCWSTR lpFormat, LPWSTR lpDateStr,
                   int cchDate);

namespace Halvorn {

// Layer seconds count whole seconds since 1 January 1904 00:00 Greenwich, in 64 bits.
constexpr int64_t kFileTimeEpochOffset = 95616284229632000ll;  // 100 ns units; kept for stored values
constexpr int64_t kLayerToUnixSeconds = 2082844800ll;          // 1904-01-01 to 1970-01-01

void ConvertSecondsToFileTime(int64_t inSeconds, FILETIME* outFileTime);
void ConvertFileTimeToSeconds(const FILETIME* inFileTime, int64_t* outSeconds);

// Builds a SYSTEMTIME from a broken-down host date (struct tm fields) with fractional seconds.
struct GregorianDate {
  int32_t year;
  int8_t month;  // 1..12
  int8_t day;
  int8_t hour;
  int8_t minute;
  double second;
};
void ConvertGregorianToSystemTime(const GregorianDate& inDate, int inDayOfWeek, SYSTEMTIME* outTime);

}  // namespace Halvorn
