#include "System/TimeCalendar.h"
#include "System/TimeFunctions.h"
#include "System/WinError.h"

#include "Files/WideText.h"
#include "Handle/LastError.h"
#include "System/TextCopy.h"

#include <cstring>
#include <ctime>
#include <string>
#include <vector>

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
bool ValidFormatCall(LPSTR inBuffer, DWORD inFlags) {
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

template <typename NarrowFn>
int WideForm(NarrowFn inNarrow, LPWSTR outBuffer, int inSize) {
  if (!outBuffer) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return 0;
  }
  std::vector<char> narrow(inSize > 0 ? static_cast<size_t>(inSize) : 1u, '\0');
  const int result = inNarrow(narrow.data(), inSize);
  // The wide text never has more characters than the narrow one has bytes, so it fits as well.
  if (inSize > 0)
    Halvorn::Utf8ToWideBuffer(narrow.data(), outBuffer, static_cast<size_t>(inSize));
  return result;
}

}  // namespace

int GetTimeFormatA(LCID, DWORD dwFlags, const SYSTEMTIME* lpTime, LPCSTR, LPSTR lpTimeStr, int cchTime) {
  if (!ValidFormatCall(lpTimeStr, dwFlags))
    return 0;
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
    if (!(dwFlags & TIME_NOSECONDS))
      format += ":%S";
  }
  if (marker)
    format += " %p";
  return FormatInto(format.c_str(), tm, lpTimeStr, cchTime);
}

int GetDateFormatA(LCID, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCSTR, LPSTR lpDateStr, int cchDate) {
  if (!ValidFormatCall(lpDateStr, dwFlags))
    return 0;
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
      lpTimeStr, cchTime);
}

int GetDateFormatW(LCID Locale, DWORD dwFlags, const SYSTEMTIME* lpDate, LPCWSTR, LPWSTR lpDateStr,
                   int cchDate) {
  return WideForm(
      [&](LPSTR narrow, int size) { return GetDateFormatA(Locale, dwFlags, lpDate, nullptr, narrow, size); },
      lpDateStr, cchDate);
}
