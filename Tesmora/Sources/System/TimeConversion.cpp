#include "System/TimeCalendar.h"
#include "System/TimeClock.h"
#include "System/TimeFunctions.h"
#include "System/WinError.h"

#include "System/LastError.h"

#include <cstdio>
#include <cstring>

namespace Halvorn {

void ConvertSecondsToFileTime(int64_t inSeconds, FILETIME* outFileTime) {
  const uint64_t ft =
      static_cast<uint64_t>(inSeconds) * 10000000u + static_cast<uint64_t>(kFileTimeEpochOffset);
  outFileTime->dwLowDateTime = static_cast<DWORD>(ft);
  outFileTime->dwHighDateTime = static_cast<DWORD>(ft >> 32);
}

void ConvertFileTimeToSeconds(const FILETIME* inFileTime, int64_t* outSeconds) {
  const uint64_t ft = (static_cast<uint64_t>(inFileTime->dwHighDateTime) << 32) | inFileTime->dwLowDateTime;
  // Two's-complement difference, then division truncating toward zero.
  const int64_t diff = static_cast<int64_t>(ft - static_cast<uint64_t>(kFileTimeEpochOffset));
  *outSeconds = diff / 10000000;
}

void ConvertGregorianToSystemTime(const GregorianDate& inDate, int inDayOfWeek, SYSTEMTIME* outTime) {
  outTime->wYear = static_cast<WORD>(inDate.year);
  outTime->wMonth = static_cast<WORD>(inDate.month);
  outTime->wDayOfWeek = static_cast<WORD>(inDayOfWeek == 7 ? 0 : inDayOfWeek);
  outTime->wDay = static_cast<WORD>(inDate.day);
  outTime->wHour = static_cast<WORD>(inDate.hour);
  outTime->wMinute = static_cast<WORD>(inDate.minute);
  const double whole = static_cast<double>(static_cast<int>(inDate.second));
  outTime->wSecond = static_cast<WORD>(whole);
  outTime->wMilliseconds = static_cast<WORD>((inDate.second - whole) * 1000.0);
}

}  // namespace Halvorn

namespace {

// File times whose seconds would not survive the multiplication back are refused, as are dates outside
// SYSTEMTIME's range.
bool FileTimeToUnix(const FILETIME* inFileTime, int64_t* outUnix) {
  const uint64_t ft = (static_cast<uint64_t>(inFileTime->dwHighDateTime) << 32) | inFileTime->dwLowDateTime;
  if (ft >= 0x8000000000000000ull) return false;
  int64_t seconds = 0;
  Halvorn::ConvertFileTimeToSeconds(inFileTime, &seconds);
  *outUnix = seconds - Halvorn::kLayerToUnixSeconds;
  return true;
}

bool UnixToFileTime(int64_t inUnix, FILETIME* outFileTime) {
  const int64_t seconds = inUnix + Halvorn::kLayerToUnixSeconds;
  // Keep the file time within the signed 64-bit range every reader assumes.
  if (seconds < -Halvorn::kFileTimeEpochOffset / 10000000 || seconds > 900000000000ll) return false;
  Halvorn::ConvertSecondsToFileTime(seconds, outFileTime);
  return true;
}

}  // namespace

void GetLocalTime(LPSYSTEMTIME lpSystemTime) {
  if (!lpSystemTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return;
  }
  struct tm tm {};
  Halvorn::CurrentLocalTime(&tm);
  lpSystemTime->wYear = static_cast<WORD>(tm.tm_year + 1900);
  lpSystemTime->wMonth = static_cast<WORD>(tm.tm_mon + 1);
  lpSystemTime->wDayOfWeek = static_cast<WORD>(tm.tm_wday);
  lpSystemTime->wDay = static_cast<WORD>(tm.tm_mday);
  lpSystemTime->wHour = static_cast<WORD>(tm.tm_hour);
  lpSystemTime->wMinute = static_cast<WORD>(tm.tm_min);
  lpSystemTime->wSecond = static_cast<WORD>(tm.tm_sec);
  lpSystemTime->wMilliseconds = 0;
}

void GetSystemTime(LPSYSTEMTIME lpSystemTime) {
  if (!lpSystemTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return;
  }
  const int64_t now = Halvorn::CalendarNanoseconds();
  int64_t secs = now / 1000000000;
  int64_t nanos = now % 1000000000;
  if (nanos < 0) {
    nanos += 1000000000;
    --secs;
  }
  if (!Halvorn::UnixSecondsToSystemTime(secs, lpSystemTime)) *lpSystemTime = {};
  lpSystemTime->wMilliseconds = static_cast<WORD>(nanos / 1000000);
}

DWORD GetTimeZoneInformation(LPTIME_ZONE_INFORMATION lpTimeZoneInformation) {
  if (!lpTimeZoneInformation) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0xFFFFFFFFu;
  }
  std::memset(lpTimeZoneInformation, 0, sizeof(*lpTimeZoneInformation));
  struct tm tm {};
  int64_t nanos = 0;
  Halvorn::CurrentLocalTime(&tm, &nanos);
  // Minutes east of Greenwich (local minus Greenwich); nothing reads the sign.
  const LONG bias = static_cast<LONG>(tm.tm_gmtoff / 60);
  lpTimeZoneInformation->Bias = bias;
  Halvorn::GregorianDate date{tm.tm_year + 1900,
                              static_cast<int8_t>(tm.tm_mon + 1),
                              static_cast<int8_t>(tm.tm_mday),
                              static_cast<int8_t>(tm.tm_hour),
                              static_cast<int8_t>(tm.tm_min),
                              tm.tm_sec + nanos / 1e9};
  Halvorn::ConvertGregorianToSystemTime(date, tm.tm_wday, &lpTimeZoneInformation->StandardDate);
  lpTimeZoneInformation->StandardBias = bias;
  if (tm.tm_isdst > 0) {
    lpTimeZoneInformation->DaylightDate = lpTimeZoneInformation->StandardDate;
    lpTimeZoneInformation->DaylightBias = bias;
    return TIME_ZONE_ID_DAYLIGHT;
  }
  return TIME_ZONE_ID_STANDARD;
}

char* _strtime(char* buffer) {
  if (!buffer) return nullptr;
  struct tm tm {};
  Halvorn::CurrentLocalTime(&tm);
  // Win32 callers pass the 9 bytes "hh:mm:ss" needs; the unpadded form is never longer.
  std::snprintf(buffer, 9, "%d:%d:%d", tm.tm_hour, tm.tm_min, tm.tm_sec);
  return buffer;
}

BOOL FileTimeToSystemTime(const FILETIME* lpFileTime, LPSYSTEMTIME lpSystemTime) {
  if (!lpFileTime || !lpSystemTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t unixSeconds = 0;
  SYSTEMTIME st{};
  if (!FileTimeToUnix(lpFileTime, &unixSeconds) || !Halvorn::UnixSecondsToSystemTime(unixSeconds, &st)) {
    SetLastError(ERROR_INVALID_TIME);
    return FALSE;
  }
  *lpSystemTime = st;
  return TRUE;
}

BOOL SystemTimeToFileTime(const SYSTEMTIME* lpSystemTime, LPFILETIME lpFileTime) {
  if (!lpSystemTime || !lpFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t unixSeconds = 0;
  FILETIME ft{};
  if (!Halvorn::SystemTimeToUnixSeconds(*lpSystemTime, &unixSeconds) || !UnixToFileTime(unixSeconds, &ft)) {
    SetLastError(ERROR_INVALID_TIME);
    return FALSE;
  }
  *lpFileTime = ft;
  return TRUE;
}

BOOL FileTimeToLocalFileTime(const FILETIME* lpFileTime, LPFILETIME lpLocalFileTime) {
  if (!lpFileTime || !lpLocalFileTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  int64_t unixSeconds = 0;
  if (!FileTimeToUnix(lpFileTime, &unixSeconds)) {
    SetLastError(ERROR_INVALID_TIME);
    return FALSE;
  }
  // The local calendar date read back as a Greenwich date: the time moves by the zone's offset at that
  // moment, daylight saving included.
  const time_t t = static_cast<time_t>(unixSeconds);
  struct tm tm {};
  FILETIME ft{};
  if (!localtime_r(&t, &tm) || !UnixToFileTime(unixSeconds + tm.tm_gmtoff, &ft)) {
    SetLastError(ERROR_INVALID_TIME);
    return FALSE;
  }
  *lpLocalFileTime = ft;
  return TRUE;
}

LONG CompareFileTime(const FILETIME* lpFileTime1, const FILETIME* lpFileTime2) {
  if (!lpFileTime1 || !lpFileTime2) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  int64_t a = 0;
  int64_t b = 0;
  Halvorn::ConvertFileTimeToSeconds(lpFileTime1, &a);
  Halvorn::ConvertFileTimeToSeconds(lpFileTime2, &b);
  return a < b ? -1 : (a > b ? 1 : 0);
}

BOOL FileTimeToDosDateTime(const FILETIME* lpFileTime, LPWORD lpFatDate, LPWORD lpFatTime) {
  if (!lpFileTime || !lpFatDate || !lpFatTime) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  SYSTEMTIME st{};
  if (!FileTimeToSystemTime(lpFileTime, &st)) return FALSE;
  // A DOS date holds the years 1980 to 2107 in seven bits; others would wrap into a wrong date.
  if (st.wYear < 1980 || st.wYear > 2107) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return FALSE;
  }
  *lpFatDate = static_cast<WORD>(st.wDay + st.wMonth * 32 + (st.wYear - 1980) * 512);
  *lpFatTime = static_cast<WORD>(st.wSecond / 2 + st.wMinute * 32 + st.wHour * 2048);
  return TRUE;
}

BOOL CoFileTimeToDosDateTime(const FILETIME* lpFileTime, LPWORD lpFatDate, LPWORD lpFatTime) {
  return FileTimeToDosDateTime(lpFileTime, lpFatDate, lpFatTime);
}
