/*
 * Checks the clock, conversion and formatting functions for time. A FakeClock fixes the monotonic
 * and calendar clocks, and a scoped time zone fixes the local offset, so expected values can be
 * written as constants. Conversions go from SYSTEMTIME to FILETIME and on to seconds, DOS or local
 * time, with small helpers that build dates and join or split the two FILETIME halves. The last
 * error is cleared before a failing call, so that a code left by an earlier one cannot satisfy the
 * check.
 */
#include "Support/FakeClock.h"
#include "System/LastError.h"
#include "System/RunLoop.h"
#include "System/TimeFunctions.h"
#include "Support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>

namespace {

// Fills in the fields without checking them, so impossible dates can be built too. The day of the
// week and the milliseconds stay 0, which means a correct weekday after a round trip was computed
// by the conversion.
SYSTEMTIME Date(WORD y, WORD mo, WORD d, WORD h = 0, WORD mi = 0, WORD s = 0) {
  SYSTEMTIME st{};
  st.wYear = y;
  st.wMonth = mo;
  st.wDay = d;
  st.wHour = h;
  st.wMinute = mi;
  st.wSecond = s;
  return st;
}

uint64_t Quad(const FILETIME& ft) {
  // The high half must be widened before the shift, since shifting a 32-bit value by 32 is
  // undefined.
  return (static_cast<uint64_t>(ft.dwHighDateTime) << 32) | ft.dwLowDateTime;
}

// Inverse of Quad: the first cast keeps the low 32 bits, and the order follows FILETIME, low half
// first.
FILETIME FromQuad(uint64_t q) { return FILETIME{static_cast<DWORD>(q), static_cast<DWORD>(q >> 32)}; }

// Unix seconds of a Greenwich date.
int64_t UnixOf(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
  // timegm reads the fields as UTC whatever time zone is set, so this also works inside a
  // ScopedTimeZone. struct tm counts years from 1900 and months from 0.
  struct tm tm {};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return static_cast<int64_t>(timegm(&tm));
}

}  // namespace

TEST(TimeClocks, AllClocksReadTheHook) {
  FakeClock clock;
  // The extra 999999 ns is one short of a full millisecond, so a clock that rounded instead of
  // truncating would show 6.
  clock.SetMonotonicNs((0x100000000ull + 5) * 1000000ull + 999999);  // 2^32 + 5 ms and a bit
  EXPECT_EQ(timeGetTime(), 5u);  // wraps like the 32-bit millisecond count it is
  EXPECT_EQ(GetTickCount(), 5u);
  LARGE_INTEGER counter{}, frequency{};
  EXPECT_EQ(QueryPerformanceCounter(&counter), TRUE);
  EXPECT_EQ(QueryPerformanceFrequency(&frequency), TRUE);
  EXPECT_EQ(frequency.QuadPart, 1000000);
  // Counter and frequency belong together: at 1000000 ticks a second one tick is a microsecond, so
  // the 999999 ns add 999 ticks.
  EXPECT_EQ(static_cast<uint64_t>(counter.QuadPart), (0x100000000ull + 5) * 1000ull + 999);
  EXPECT_EQ(GetTimeInMilliSec(), static_cast<uint64_t>(counter.QuadPart));  // microseconds, as callers expect
  // This one counts milliseconds, in 64 bits, so it does not wrap as timeGetTime does.
  EXPECT_EQ(GetTimeInMicroSec(), 0x100000000ull + 5);

  // Both fields start at 7 so that the check shows they were written.
  TIMECAPS caps{7, 7};
  EXPECT_EQ(timeGetDevCaps(&caps, sizeof(caps)), 0u);
  EXPECT_EQ(caps.wPeriodMin, 1u);
  EXPECT_EQ(caps.wPeriodMax, 3600000u);
}

TEST(TimeConversion, SystemTimeRoundTripsThroughFileTime) {
  struct Case {
    SYSTEMTIME in;
    WORD dayOfWeek;
  } cases[] = {
      {Date(2000, 1, 1), 6},               // Saturday
      {Date(2000, 1, 2), 0},               // Sunday
      {Date(1904, 1, 1), 5},               // the layer's own origin
      {Date(1700, 3, 1, 12), 1},           // before the origin
      {Date(2040, 3, 1, 8, 30, 59), 4},    // past where 32-bit host seconds wrap
      {Date(2100, 2, 28, 23, 59, 59), 0},  // 2100 is no leap year
      {Date(2024, 2, 29, 1, 2, 3), 4},
  };
  for (const Case& c : cases) {
    FILETIME ft{};
    ASSERT_EQ(SystemTimeToFileTime(&c.in, &ft), TRUE) << c.in.wYear;
    SYSTEMTIME back{};
    ASSERT_EQ(FileTimeToSystemTime(&ft, &back), TRUE) << c.in.wYear;
    EXPECT_EQ(back.wYear, c.in.wYear);
    EXPECT_EQ(back.wMonth, c.in.wMonth);
    EXPECT_EQ(back.wDay, c.in.wDay);
    EXPECT_EQ(back.wHour, c.in.wHour);
    EXPECT_EQ(back.wMinute, c.in.wMinute);
    EXPECT_EQ(back.wSecond, c.in.wSecond);
    EXPECT_EQ(back.wMilliseconds, 0);
    // Days count from Sunday as 0. The input carries 0 in this field, so 6 for 2000-01-01 can only
    // come from the date itself.
    EXPECT_EQ(back.wDayOfWeek, c.dayOfWeek) << c.in.wYear << "-" << c.in.wMonth << "-" << c.in.wDay;
  }
  // The file time keeps the layer's own epoch constant, so stored values stay comparable.
  FILETIME ft{};
  SYSTEMTIME origin = Date(1904, 1, 1);
  ASSERT_EQ(SystemTimeToFileTime(&origin, &ft), TRUE);
  EXPECT_EQ(Quad(ft), 95616284229632000ull);
}

TEST(TimeConversion, BadArgumentsAndDatesFail) {
  FILETIME ft{};
  SYSTEMTIME st{};
  // Each entry breaks one rule: 29 February in a common year, month 13 or 0, 31 April, hour 24,
  // minute 60, or a year too early.
  const SYSTEMTIME bad[] = {Date(2001, 2, 29), Date(2000, 13, 1),    Date(2000, 0, 1),
                            Date(2000, 4, 31), Date(2000, 1, 1, 24), Date(2000, 1, 1, 0, 60),
                            Date(1500, 1, 1)};
  for (const SYSTEMTIME& b : bad) {
    SetLastError(0);
    EXPECT_EQ(SystemTimeToFileTime(&b, &ft), FALSE);
    EXPECT_EQ(GetLastError(), 1901u);
  }
  SetLastError(0);
  EXPECT_EQ(SystemTimeToFileTime(nullptr, &ft), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
  SetLastError(0);
  EXPECT_EQ(FileTimeToSystemTime(&ft, nullptr), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
  // Only the top bit is set, which makes a value beyond the dates the conversion accepts.
  const FILETIME huge = FromQuad(0x8000000000000000ull);
  SetLastError(0);
  EXPECT_EQ(FileTimeToSystemTime(&huge, &st), FALSE);
  EXPECT_EQ(GetLastError(), 1901u);
  SetLastError(0);
  // 0 also means equal, so only the last error tells a null argument from a match.
  EXPECT_EQ(CompareFileTime(nullptr, &ft), 0);
  EXPECT_EQ(GetLastError(), 87u);
}

TEST(TimeConversion, SecondsAndFileTimes) {
  // Parts of a second are dropped, truncating toward zero on both sides of the origin.
  struct Case {
    // File times count units of 100 ns, 10000000 to the second. The second row is 25.9999999 s
    // after the origin and gives 25; the third is 15.9999999 s before it and gives -15, not -16.
    uint64_t fileTime;
    int64_t seconds;
  } cases[] = {
      {95616284229632000ull, 0},
      {95616284229632000ull + 25 * 10000000ull + 9999999, 25},
      {95616284229632000ull - 15 * 10000000ull - 9999999, -15},
  };
  for (const Case& c : cases) {
    const FILETIME ft = FromQuad(c.fileTime);
    int64_t seconds = 99;
    Halvorn::ConvertFileTimeToSeconds(&ft, &seconds);
    EXPECT_EQ(seconds, c.seconds);
    FILETIME back{};
    Halvorn::ConvertSecondsToFileTime(seconds, &back);
    // For negative seconds the cast wraps modulo 2^64, and the addition wraps back, giving the
    // origin minus 150000000 units.
    EXPECT_EQ(Quad(back), 95616284229632000ull + static_cast<uint64_t>(c.seconds * 10000000));
  }
  // Comparison is by whole seconds.
  const FILETIME a = FromQuad(95616284229632000ull + 10000000ull);
  // Five units later lies in the same second, so the two compare as equal although their file
  // times differ.
  const FILETIME a2 = FromQuad(95616284229632000ull + 10000000ull + 5);
  const FILETIME b = FromQuad(95616284229632000ull + 20000000ull);
  EXPECT_EQ(CompareFileTime(&a, &b), -1);
  EXPECT_EQ(CompareFileTime(&b, &a), 1);
  EXPECT_EQ(CompareFileTime(&a, &a2), 0);
}

TEST(TimeConversion, DosDateTimeAndItsRange) {
  FILETIME ft{};
  WORD date = 0, time = 0;
  SYSTEMTIME st = Date(2000, 1, 1, 12, 34, 57);
  ASSERT_EQ(SystemTimeToFileTime(&st, &ft), TRUE);
  ASSERT_EQ(FileTimeToDosDateTime(&ft, &date, &time), TRUE);
  // A DOS date packs the day, the month times 32 and the years since 1980 times 512.
  EXPECT_EQ(date, 1 + 1 * 32 + 20 * 512);
  // DOS time has two-second steps: 57 / 2 gives 28, so the odd second is lost. Minutes are
  // multiplied by 32 and hours by 2048.
  EXPECT_EQ(time, 28 + 34 * 32 + 12 * 2048);
  ASSERT_EQ(CoFileTimeToDosDateTime(&ft, &date, &time), TRUE);

  // Years a DOS date cannot hold fail instead of wrapping.
  for (WORD year : {WORD(1979), WORD(2108)}) {
    st = Date(year, 6, 1);
    ASSERT_EQ(SystemTimeToFileTime(&st, &ft), TRUE);
    SetLastError(0);
    EXPECT_EQ(FileTimeToDosDateTime(&ft, &date, &time), FALSE) << year;
    EXPECT_EQ(GetLastError(), 87u);
  }
  SetLastError(0);
  EXPECT_EQ(FileTimeToDosDateTime(&ft, nullptr, &time), FALSE);
  EXPECT_EQ(GetLastError(), 87u);
}

TEST(TimeConversion, LocalFileTimeMovesByTheZoneOffsetOfThatMoment) {
  // In this notation the sign counts westward, so -1 means one hour ahead of UTC. Summer time runs
  // from the last Sunday of March to the last Sunday of October.
  TestSupport::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  struct Case {
    SYSTEMTIME utc;
    int64_t shiftSeconds;
  } cases[] = {{Date(2021, 1, 15, 10), 3600}, {Date(2021, 7, 15, 10), 7200}};
  for (const Case& c : cases) {
    FILETIME ft{}, local{};
    ASSERT_EQ(SystemTimeToFileTime(&c.utc, &ft), TRUE);
    ASSERT_EQ(FileTimeToLocalFileTime(&ft, &local), TRUE);
    EXPECT_EQ(static_cast<int64_t>(Quad(local) - Quad(ft)), c.shiftSeconds * 10000000);
  }
}

TEST(TimeCurrent, LocalSystemAndZoneFollowTheCalendarClock) {
  FakeClock clock;
  TestSupport::ScopedTimeZone zone("CET-1CEST,M3.5.0,M10.5.0/3");
  clock.SetCalendarUnixSeconds(UnixOf(2021, 7, 15, 7, 5, 3), 456789000);  // 09:05:03 local, summer

  char buffer[16];
  std::memset(buffer, '#', sizeof(buffer));
  EXPECT_EQ(_strtime(buffer), buffer);
  // Hours, minutes and seconds are written without leading zeros.
  EXPECT_STREQ(buffer, "9:5:3");
  EXPECT_EQ(_strtime(nullptr), nullptr);

  SYSTEMTIME local{}, utc{};
  GetLocalTime(&local);
  GetSystemTime(&utc);
  EXPECT_EQ(local.wHour, 9);
  EXPECT_EQ(local.wMilliseconds, 0);
  EXPECT_EQ(local.wDayOfWeek, 4);  // Thursday
  EXPECT_EQ(utc.wHour, 7);
  EXPECT_EQ(utc.wMinute, 5);
  // The system time keeps the milliseconds of the 456789000 ns set above, while the local time
  // reports 0.
  EXPECT_EQ(utc.wMilliseconds, 456);
  SetLastError(0);
  // The function returns nothing, so the last error is the only sign of failure.
  GetLocalTime(nullptr);
  EXPECT_EQ(GetLastError(), 87u);

  TIME_ZONE_INFORMATION tzi;
  // The 0xAB fill makes a field that is left unwritten stand out, such as the name expected to be
  // empty.
  std::memset(&tzi, 0xAB, sizeof(tzi));
  EXPECT_EQ(GetTimeZoneInformation(&tzi), 2u);
  // Bias is the whole offset in minutes ahead of UTC, summer hour included: 120 in July and 60 in
  // January. The return value tells the two apart, 2 for summer and 1 for standard time.
  EXPECT_EQ(tzi.Bias, 120);
  EXPECT_EQ(tzi.DaylightBias, 120);
  EXPECT_EQ(tzi.StandardDate.wHour, 9);
  EXPECT_EQ(tzi.StandardName[0], L'\0');

  clock.SetCalendarUnixSeconds(UnixOf(2021, 1, 15, 7));
  std::memset(&tzi, 0xAB, sizeof(tzi));
  EXPECT_EQ(GetTimeZoneInformation(&tzi), 1u);
  EXPECT_EQ(tzi.Bias, 60);
  EXPECT_EQ(tzi.DaylightBias, 0);
  EXPECT_EQ(tzi.DaylightDate.wYear, 0);
  // The size rests on a four-byte wchar_t: two names of 32 characters take 256 bytes, two
  // SYSTEMTIMEs 32 and three LONGs 12.
  static_assert(sizeof(TIME_ZONE_INFORMATION) == 300);
}

TEST(TimeFormat, FormsChosenByTheFlags) {
  // An afternoon hour is needed to tell the 24-hour form, 14, from the 12-hour form, 02.
  const SYSTEMTIME t = Date(2000, 1, 1, 14, 5, 9);
  struct Case {
    bool date;
    DWORD flags;
    const char* text;
  } cases[] = {
      {false, TIME_FORCE24HOURFORMAT, "14:05:09"},
      {false, TIME_NOSECONDS | TIME_NOTIMEMARKER, "02:05"},
      {false, TIME_NOSECONDS, "02:05 PM"},
      {false, TIME_NOMINUTESORSECONDS | TIME_FORCE24HOURFORMAT, "14"},
      {true, DATE_SHORTDATE, "01/01/00"},
      {true, DATE_LONGDATE, "January 01 2000"},
      {true, DATE_YEARMONTH, "2000/01"},
      {true, DATE_SHORTDATE | DATE_LONGDATE, "Jan 01 2000"},
      {true, 0x4, ""},  // none of the three forms
  };
  for (const Case& c : cases) {
    char buffer[64];
    const int n = c.date ? GetDateFormatA(0, c.flags, &t, nullptr, buffer, sizeof(buffer))
                         : GetTimeFormatA(0, c.flags, &t, nullptr, buffer, sizeof(buffer));
    // The result is the length without the terminator, so an empty text gives 0, the same value as
    // a failure.
    EXPECT_EQ(n, static_cast<int>(std::strlen(c.text))) << c.text;
    EXPECT_STREQ(buffer, c.text);

    wchar_t wide[64];
    const int w = c.date ? GetDateFormatW(0, c.flags, &t, nullptr, wide, 64)
                         : GetTimeFormatW(0, c.flags, &t, nullptr, wide, 64);
    EXPECT_EQ(w, n);
    EXPECT_EQ(std::wstring(wide), std::wstring(c.text, c.text + std::strlen(c.text)));
  }
}

TEST(TimeFormat, ErrorsAndBufferLimits) {
  const SYSTEMTIME t = Date(2000, 1, 1, 14, 5, 9);
  char buffer[16];
  SetLastError(0);
  // Flags of 0 are refused with 1004 although the buffer is large enough.
  EXPECT_EQ(GetTimeFormatA(0, 0, &t, nullptr, buffer, sizeof(buffer)), 0);
  EXPECT_EQ(GetLastError(), 1004u);
  SetLastError(0);
  EXPECT_EQ(GetDateFormatA(0, DATE_SHORTDATE, &t, nullptr, nullptr, 16), 0);
  EXPECT_EQ(GetLastError(), 87u);

  // "14:05:09" is eight characters: it needs nine bytes; eight or five leave the buffer untouched.
  for (int size : {8, 5}) {
    std::memset(buffer, '#', sizeof(buffer));
    SetLastError(0);
    EXPECT_EQ(GetTimeFormatA(0, TIME_FORCE24HOURFORMAT, &t, nullptr, buffer, size), 0) << size;
    EXPECT_EQ(GetLastError(), 122u);
    EXPECT_EQ(buffer[0], '#');
    // Index 8 is where the terminator would land, one past the stated size of 8.
    EXPECT_EQ(buffer[8], '#');
  }
  EXPECT_EQ(GetTimeFormatA(0, TIME_FORCE24HOURFORMAT, &t, nullptr, buffer, 9), 8);

  wchar_t wide[4];
  SetLastError(0);
  // The size counts wide characters, not bytes: 4 is too few for the nine needed, though the array
  // is larger than nine bytes.
  EXPECT_EQ(GetTimeFormatW(0, TIME_FORCE24HOURFORMAT, &t, nullptr, wide, 4), 0);
  EXPECT_EQ(GetLastError(), 122u);
}
