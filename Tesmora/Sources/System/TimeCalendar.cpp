#include "System/TimeCalendar.h"

#include "System/TimeClock.h"

namespace Halvorn {

namespace {
// Win32's own SYSTEMTIME range.
constexpr int64_t kMinYear = 1601;
constexpr int64_t kMaxYear = 30827;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int64_t DaysFromCivil(int64_t inYear, unsigned inMonth, unsigned inDay) {
  const int64_t y = inYear - (inMonth <= 2);
  const int64_t era = FloorDiv(y, 400);
  const int64_t yoe = y - era * 400;
  const int64_t mp = (inMonth + 9) % 12;
  const int64_t doy = (153 * mp + 2) / 5 + inDay - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void CivilFromDays(int64_t inDays, int64_t* outYear, unsigned* outMonth, unsigned* outDay) {
  const int64_t z = inDays + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const unsigned d = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
  const unsigned m = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
  *outYear = yoe + era * 400 + (m <= 2);
  *outMonth = m;
  *outDay = d;
}

bool UnixSecondsToSystemTime(int64_t inUnixSeconds, SYSTEMTIME* outTime) {
  // Keep the day count far from overflow before converting.
  if (inUnixSeconds < -20000000000000ll || inUnixSeconds > 20000000000000ll) return false;
  const int64_t days = FloorDiv(inUnixSeconds, 86400);
  const int64_t secs = inUnixSeconds - days * 86400;
  int64_t year = 0;
  unsigned month = 0;
  unsigned day = 0;
  CivilFromDays(days, &year, &month, &day);
  if (year < kMinYear || year > kMaxYear) return false;
  outTime->wYear = static_cast<WORD>(year);
  outTime->wMonth = static_cast<WORD>(month);
  // 1970-01-01 was a Thursday.
  outTime->wDayOfWeek = static_cast<WORD>(((days % 7) + 11) % 7);
  outTime->wDay = static_cast<WORD>(day);
  outTime->wHour = static_cast<WORD>(secs / 3600);
  outTime->wMinute = static_cast<WORD>(secs / 60 % 60);
  outTime->wSecond = static_cast<WORD>(secs % 60);
  outTime->wMilliseconds = 0;
  return true;
}

bool SystemTimeToUnixSeconds(const SYSTEMTIME& inTime, int64_t* outUnixSeconds) {
  static const unsigned kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (inTime.wYear < kMinYear || inTime.wYear > kMaxYear || inTime.wMonth < 1 || inTime.wMonth > 12)
    return false;
  const unsigned y = inTime.wYear;
  const bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
  const unsigned monthDays = kDays[inTime.wMonth - 1] + (inTime.wMonth == 2 && leap ? 1 : 0);
  if (inTime.wDay < 1 || inTime.wDay > monthDays || inTime.wHour > 23 || inTime.wMinute > 59 ||
      inTime.wSecond > 59)
    return false;
  *outUnixSeconds = DaysFromCivil(y, inTime.wMonth, inTime.wDay) * 86400 + inTime.wHour * 3600 +
                    inTime.wMinute * 60 + inTime.wSecond;
  return true;
}

void CurrentLocalTime(struct tm* outTm, int64_t* outNanoseconds) {
  const int64_t now = CalendarNanoseconds();
  int64_t secs = now / 1000000000;
  int64_t nanos = now % 1000000000;
  if (nanos < 0) {
    nanos += 1000000000;
    --secs;
  }
  const time_t t = static_cast<time_t>(secs);
  *outTm = {};
  localtime_r(&t, outTm);
  if (outNanoseconds) *outNanoseconds = nanos;
}

}  // namespace Halvorn
