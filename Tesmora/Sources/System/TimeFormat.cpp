#include "System/TimeCalendar.h"
#include "System/TimeFunctions.h"
#include "System/WinError.h"

#include "System/WideText.h"
#include "System/LastError.h"
#include "System/TextCopy.h"

#include <cstring>
#include <ctime>
#include <string>

namespace {

constexpr size_t kScratchSize = 2096;

// Formats into the caller's buffer. The text must fit with its terminator; otherwise nothing is written,
// the result is 0 and the last error 122.
int FormatInto(const char* inFormat, const struct tm& inTm, LPSTR outBuffer, int inSize) {
  char scratch[kScratchSize];
  const size_t length = inFormat[0] ? std::strftime(scratch, sizeof(scratch), inFormat, &inTm) : 0;
  scratch[length] = '\0';
  if (inSize <= 0 ||
      !Halvorn::CopyTextWhole(std::string_view(scratch, length), outBuffer, static_cast<size_t>(inSize))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return static_cast<int>(length);
}

// The checks both formatters make first: a buffer, and at least one flag.
bool ValidFormatCall(const void* inBuffer, DWORD inFlags) {
  if (!inBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return false;
  }
  if (inFlags == 0) {
    SetLastError(ERROR_INVALID_FLAGS);
    return false;
  }
  return true;
}

// The wide forms make the narrow text in full and hand it out by the same rule, counted in wide
// characters: the whole text with its terminator, or nothing with 122.
template <typename NarrowFn>
int WideForm(NarrowFn inNarrow, DWORD inFlags, LPWSTR outBuffer, int inSize) {
  if (!ValidFormatCall(outBuffer, inFlags)) return 0;
  // With the checks passed the narrow form cannot fail: its room is as large as its own scratch.
  char narrow[kScratchSize] = "";
  inNarrow(narrow, static_cast<int>(sizeof(narrow)));
  const std::wstring wide = Halvorn::WideFromUtf8(narrow);
  if (inSize <= 0 || !Halvorn::CopyTextWhole(wide, outBuffer, static_cast<size_t>(inSize))) {
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return 0;
  }
  return static_cast<int>(wide.size());
}

}  // namespace

int GetTimeFormatA(LCID, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCSTR, LPSTR lpTimeStr, int cchTime) {
  if (!ValidFormatCall(lpTimeStr, dwFlags)) return 0;
  struct tm tm {};
  Halvorn::CurrentLocalTime(&tm);
  if (lpTime) {
    // Only the clock fields reach the time format.
    tm.tm_sec = lpTime->wSecond;
    tm.tm_min = lpTime->wMinute;
    tm.tm_hour = lpTime->wHour;
    tm.tm_mday = lpTime->wDay;
    tm.tm_mon = lpTime->wMonth;
    tm.tm_year = lpTime->wYear;
    tm.tm_wday = lpTime->wDayOfWeek;
    tm.tm_yday = 0;
    tm.tm_isdst = 0;
    tm.tm_gmtoff = 0;
    tm.tm_zone = "";
  }
  std::string format = (dwFlags & TIME_FORCE24HOURFORMAT) ? "%H" : "%I";
  const bool marker = !(dwFlags & (TIME_FORCE24HOURFORMAT | TIME_NOTIMEMARKER));
  if (!(dwFlags & TIME_NOMINUTESORSECONDS)) {
    format += ":%M";
    if (!(dwFlags & TIME_NOSECONDS)) format += ":%S";
  }
  if (marker) format += " %p";
  return FormatInto(format.c_str(), tm, lpTimeStr, cchTime);
}

int GetDateFormatA(LCID, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCSTR, LPSTR lpDateStr, int cchDate) {
  if (!ValidFormatCall(lpDateStr, dwFlags)) return 0;
  struct tm tm {};
  Halvorn::CurrentLocalTime(&tm);
  if (lpDate) {
    tm.tm_mday = lpDate->wDay;
    tm.tm_mon = lpDate->wMonth - 1;
    tm.tm_year = lpDate->wYear - 1900;
    tm.tm_wday = lpDate->wDayOfWeek;
  }
  const DWORD forms = dwFlags & (DATE_SHORTDATE | DATE_LONGDATE | DATE_YEARMONTH);
  const char* format = "";
  if (forms == DATE_SHORTDATE)
    format = "%m/%d/%y";
  else if (forms == DATE_LONGDATE)
    format = "%B %d %Y";
  else if (forms == DATE_YEARMONTH)
    format = "%Y/%m";
  else if (forms != 0)
    format = "%b %d %Y";
  return FormatInto(format, tm, lpDateStr, cchDate);
}

int GetTimeFormatW(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCWSTR, LPWSTR lpTimeStr,
                   int cchTime) {
  return WideForm(
      [&](LPSTR narrow, int size) { return GetTimeFormatA(Locale, dwFlags, lpTime, nullptr, narrow, size); },
      dwFlags, lpTimeStr, cchTime);
}

int GetDateFormatW(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCWSTR, LPWSTR lpDateStr,
                   int cchDate) {
  return WideForm(
      [&](LPSTR narrow, int size) { return GetDateFormatA(Locale, dwFlags, lpDate, nullptr, narrow, size); },
      dwFlags, lpDateStr, cchDate);
}
