#include "System/CrtShims.h"
#include "System/Host.h"
#include "System/TimeClock.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>

namespace {

// vsprintf_s takes a va_list, so this variadic wrapper builds one and ends it after the call.
int CallVsprintfS(char* buffer, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  const int result = vsprintf_s(buffer, size, format, args);
  va_end(args);
  return result;
}

}  // namespace

TEST(CrtShims, NumbersToText) {
  // The second argument of _itoa is a minimum width, not a radix. The sign counts towards it, so
  // -5 at width 4 gets two zeros, and 123 at width 2 is not cut.
  EXPECT_STREQ(_itoa(-5, 4), "-005");
  EXPECT_STREQ(_itoa(123, 2), "123");
  EXPECT_STREQ(_itoa(7, 40), std::string(28, '0').append("7").c_str()) << "widths above 29 count as 29";

  struct Case {
    int value;
    int radix;
    errno_t status;
    const char* text;
  } itoaCases[] = {
      {255, 16, 0, "ff"}, {-12, 10, 0, "-12"}, {8, 8, 0, "10"}, {5, 2, 22, ""}, {12345, 10, 22, ""}};
  // The buffer holds four characters and a terminator, so 12345 is refused with 22, the same
  // status as the unsupported radix 2. The text is compared only on success.
  for (const Case& c : itoaCases) {
    char buffer[5] = "";
    EXPECT_EQ(_itoa_s(c.value, buffer, sizeof buffer, c.radix), c.status) << c.value << " radix " << c.radix;
    if (c.status == 0) {
      EXPECT_STREQ(buffer, c.text);
    }
  }
  EXPECT_EQ(_itoa_s(1, nullptr, 4, 10), 22);

  wchar_t wide[40];
  // Only radix 10 shows a minus sign; in radix 16 the same type prints its 32-bit pattern.
  EXPECT_STREQ(_itow(-255, wide, 10), L"-255");
  EXPECT_STREQ(_itow(-1, wide, 16), L"ffffffff");
  EXPECT_STREQ(_itow(35, wide, 36), L"z");
  EXPECT_STREQ(_itow(5, wide, 1), L"") << "an unsupported radix gives the empty text";
  // Thirty-two ones: the value is taken as 32 bits wide, although long has 64 on an LP64 host.
  EXPECT_STREQ(_ltow(-1, wide, 2), std::wstring(32, L'1').c_str());
  char narrow[70];
  EXPECT_STREQ(_ultoa(4000000000u, narrow, 10), "4000000000");
  EXPECT_STREQ(_ultoa(10, narrow, 37), "");
  EXPECT_STREQ(_ui64toa(0xFFFFFFFFFFFFFFFFull, narrow, 16), "ffffffffffffffff");
  EXPECT_STREQ(_i64toa(std::numeric_limits<int64_t>::min(), narrow, 10), "-9223372036854775808");
  // All 64 bits set, in groups of three: 21 sevens and one bit left over for the leading 1.
  EXPECT_STREQ(_i64toa(-1, narrow, 8), "1777777777777777777777");
  EXPECT_STREQ(_gcvt(3.5, 4, narrow), "3.5");
}

TEST(CrtShims, TextToNumbersAndBits) {
  EXPECT_EQ(_atoi("42x"), 42);
  EXPECT_EQ(_strtol("-0x10", nullptr, 16), -16);
  EXPECT_EQ(_strtoul("ff", nullptr, 16), 255u);
  EXPECT_EQ(_strtoi64("9000000000", nullptr, 10), 9000000000LL);
  EXPECT_DOUBLE_EQ(_strtod("2.75", nullptr), 2.75) << "the fraction is kept";
  EXPECT_EQ(_byteswap_ulong(0x11223344u), 0x44332211u);
  EXPECT_TRUE(_isnan(std::nan("")));
  EXPECT_FALSE(_isnan(1.0));
  EXPECT_FALSE(_finite(HUGE_VAL));
  EXPECT_TRUE(_finite(0.0));
}

TEST(CrtShims, NarrowFormatting) {
  char buffer[2048];
  // Counts bytes: two for each accented letter, then "t", "-" and "5", which makes 7. wsprintfA
  // below returns 3 for the same word.
  EXPECT_EQ(_sprintf(buffer, "%s-%d", "\xC3\xA9t\xC3\xA9", 5), 7);
  EXPECT_STREQ(buffer, "\xC3\xA9t\xC3\xA9-5");
  EXPECT_EQ(wsprintfA(buffer, "%s", "\xC3\xA9t\xC3\xA9"), 3) << "the length counts characters";
  EXPECT_EQ(_sprintf(buffer, "%s", std::string(1500, 'a').c_str()), 1023)
      << "output is capped at 1,023 bytes";
  EXPECT_EQ(CallVsprintfS(buffer, 8, "%d", 1234567), 7);
  // A short buffer returns -1 yet still receives the part that fits, three digits and the
  // terminator.
  EXPECT_EQ(CallVsprintfS(buffer, 4, "%d", 1234567), -1);
  EXPECT_STREQ(buffer, "123");
  // A zero size and a null buffer are bad arguments, reported apart from a short buffer.
  EXPECT_EQ(CallVsprintfS(buffer, 0, "%d", 1), 22);
  EXPECT_EQ(CallVsprintfS(nullptr, 4, "%d", 1), 22);
  int a = 0, b = 0;
  EXPECT_EQ(sscanf_s("3 4", "%d %d", &a, &b), 2);
  EXPECT_EQ(a + b, 7);
  EXPECT_EQ(sscanf_s(nullptr, "%d", &a), -1);
}

TEST(CrtShims, StringsAndCheckedCopies) {
  char text[16] = "MiXed";
  // Both case functions work in place and return their argument, so _strlwr starts from the
  // upper-case text left here.
  EXPECT_STREQ(_strupr(text), "MIXED");
  EXPECT_STREQ(_strlwr(text), "mixed");
  EXPECT_EQ(_stricmp("abc", "ABC"), 0);
  EXPECT_LT(_stricmp("abc", "ABD"), 0);
  char copy[16];
  EXPECT_STREQ(__strcpy(copy, "bytes"), "bytes");
  EXPECT_EQ(_strinc(text), text + 1);
  char* duplicate = _strdup("dup");
  EXPECT_STREQ(duplicate, "dup");
  // The caller owns the duplicate and releases it with free.
  std::free(duplicate);
  EXPECT_EQ(_strdup(nullptr), nullptr);
  wchar_t* wideDuplicate = _wcsdup(L"w\u00E9");
  EXPECT_STREQ(wideDuplicate, L"w\u00E9");
  std::free(wideDuplicate);

  struct Case {
    size_t size;
    const char* source;
    // The size must cover the terminator: "hello" fits in 6 but not in 5, and even "" fails at
    // size 0.
    errno_t status;
  } cases[] = {{6, "hello", 0}, {5, "hello", 1}, {0, "", 1}, {4, nullptr, 1}};
  for (const Case& c : cases) {
    // Filled with 'z' so that a refused copy shows: the first character must still be there.
    char target[8] = "zzzzzzz";
    EXPECT_EQ(strcpy_s(target, c.size, c.source), c.status) << c.size;
    EXPECT_EQ(target[0], c.status == 0 ? 'h' : 'z');
    EXPECT_EQ(_mbscpy_s(target, c.size, c.source), c.status);
  }
  wchar_t wideTarget[4];
  EXPECT_EQ(wcscpy_s(wideTarget, 4, L"abc"), 0);
  EXPECT_EQ(wcscpy_s(wideTarget, 3, L"abc"), 1);

  char bytes[4] = {1, 2, 3, 4};
  char target[4] = {};
  // Five bytes into four is refused outright with 34 instead of being cut to fit.
  EXPECT_EQ(memcpy_s(target, 4, bytes, 5), 34);
  EXPECT_EQ(target[0], 0) << "nothing is copied";
  EXPECT_EQ(memcpy_s(target, 4, nullptr, 1), 22);
  EXPECT_EQ(memcpy_s(target, 4, bytes, 4), 0);
  EXPECT_EQ(target[3], 4);
}

TEST(CrtShims, MultibyteIsSingleByte) {
  const unsigned char text[] = "abcA";
  EXPECT_EQ(Halvorn::MSVCRT___mb_cur_max, 1);
  EXPECT_EQ(MSVCRT_isleadbyte(0xE9), 0);
  EXPECT_EQ(_mbclen(text), 1u);
  EXPECT_EQ(_mbsinc(text), text + 1);
  EXPECT_EQ(_mbsnextc(text + 1), 'b');
  EXPECT_EQ(_mbctoupper('q'), 'Q');
  EXPECT_EQ(_mbctolower(0x1234u), 0x1234u) << "not a single-byte character";
  EXPECT_EQ(_mbschr(text, 0x100 + 'c'), text + 2) << "the low byte is looked for";
  EXPECT_EQ(_mbsncmp(text, reinterpret_cast<const unsigned char*>("xyz"), 0), 0);
  unsigned char filled[6];
  std::memset(filled, 'z', sizeof filled);
  // Copies "ab" and pads with zeros up to the count of 5; the sixth byte keeps its 'z', so the
  // padding stops there.
  _mbsnbcpy(filled, reinterpret_cast<const unsigned char*>("ab"), 5);
  EXPECT_EQ(std::memcmp(filled, "ab\0\0\0z", 6), 0);
  EXPECT_EQ(_mbsupr(nullptr), nullptr);
}

TEST(CrtShims, SplitAndMakePaths) {
  struct Case {
    const char* path;
    const char* drive;
    const char* folder;
    const char* name;
    const char* extension;
  } cases[] = {
      {"C:\\a\\b.txt", "C:", "\\a\\", "b", ".txt"},
      {"dir/sub\\file", "", "dir/sub\\", "file", ""},
      {"archive.tar.gz", "", "", "archive.tar", ".gz"},
      {"x:", "x:", "", "", ""},
      {"", "", "", "", ""},
      {"a.b\\c", "", "a.b\\", "c", ""},
  };
  // Both slashes separate folders, and the last dot of the name starts the extension. The dot in
  // "a.b\c" belongs to the folder, so that path has no extension.
  for (const Case& c : cases) {
    char drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
    _splitpath(c.path, drive, folder, name, extension);
    EXPECT_STREQ(drive, c.drive) << c.path;
    EXPECT_STREQ(folder, c.folder) << c.path;
    EXPECT_STREQ(name, c.name) << c.path;
    EXPECT_STREQ(extension, c.extension) << c.path;
  }
  // A hostile path cannot overflow the outputs.
  const std::string longPath =
      "C:\\" + std::string(400, 'd') + "\\" + std::string(400, 'n') + "." + std::string(400, 'e');
  char drive[_MAX_DRIVE], folder[_MAX_DIR], name[_MAX_FNAME], extension[_MAX_EXT];
  _splitpath(longPath.c_str(), drive, folder, name, extension);
  // Each part is cut to its own buffer size less one for the terminator.
  EXPECT_EQ(std::strlen(folder), _MAX_DIR - 1u);
  EXPECT_EQ(std::strlen(name), _MAX_FNAME - 1u);
  EXPECT_EQ(std::strlen(extension), _MAX_EXT - 1u);
  // Null outputs are skipped, so a caller can ask for the name alone.
  _splitpath("C:\\only", nullptr, nullptr, name, nullptr);
  EXPECT_STREQ(name, "only");
  wchar_t wideDrive[3], wideFolder[16], wideName[16], wideExtension[16];
  _wsplitpath(L"D:\\x\\y.z", wideDrive, wideFolder, wideName, wideExtension);
  EXPECT_STREQ(wideFolder, L"\\x\\");
  EXPECT_STREQ(wideExtension, L".z");

  char path[MAX_PATH];
  // Adds the colon, the separator after the folder and the dot where they are missing, but no
  // separator after the drive. Parts that already carry them, such as "dir/" and ".e", are not
  // given a second one.
  _makepath(path, "C", "a\\b", "c", "txt");
  EXPECT_STREQ(path, "C:a\\b\\c.txt");
  _makepath(path, "", "dir/", "", "txt");
  EXPECT_STREQ(path, "dir/") << "no extension without a name";
  _makepath(path, nullptr, nullptr, "n", ".e");
  EXPECT_STREQ(path, "n.e");
  _makepath(path, "C", std::string(400, 'x').c_str(), "n", "e");
  // A path that is too long is cut to fit with its terminator, not refused.
  EXPECT_EQ(std::strlen(path), MAX_PATH - 1u);
  wchar_t widePath[MAX_PATH];
  _wmakepath(widePath, L"d", L"\\f", L"g", L"h");
  EXPECT_STREQ(widePath, L"d:\\f\\g.h");
}

TEST(CrtShims, EnvironmentAndTemporaryNames) {
  ASSERT_EQ(_putenv("PELLACORD_SHIM_VALUE=h\xC3\xA9llo"), 0);
  EXPECT_STREQ(_getenv("PELLACORD_SHIM_VALUE"), "h\xC3\xA9llo");
  EXPECT_STREQ(_wgetenv(L"PELLACORD_SHIM_VALUE"), L"h\u00E9llo");
  size_t size = 0;
  char narrow[8];
  EXPECT_EQ(getenv_s(&size, narrow, sizeof narrow, "PELLACORD_SHIM_VALUE"), 0);
  // Counts the terminator: six bytes of UTF-8 and one more. The wide call below reports 6 for the
  // same value, counting characters.
  EXPECT_EQ(size, 7u);
  EXPECT_STREQ(narrow, "h\xC3\xA9llo");
  // The refusal also empties the buffer, so the earlier value cannot be taken for a result.
  EXPECT_EQ(getenv_s(&size, narrow, 4, "PELLACORD_SHIM_VALUE"), 34) << "a buffer too small is refused";
  EXPECT_STREQ(narrow, "");
  wchar_t wide[8];
  EXPECT_EQ(_wgetenv_s(&size, wide, 8, L"PELLACORD_SHIM_VALUE"), 0);
  EXPECT_EQ(size, 6u);
  EXPECT_STREQ(wide, L"h\u00E9llo");
  EXPECT_EQ(_wgetenv_s(&size, wide, 3, L"PELLACORD_SHIM_VALUE"), 34);
  // An empty value removes the variable: the wide lookup then gives null, and getenv_s succeeds
  // with a size of 0.
  ASSERT_EQ(_wputenv(L"PELLACORD_SHIM_VALUE="), 0);
  EXPECT_EQ(_wgetenv(L"PELLACORD_SHIM_VALUE"), nullptr);
  EXPECT_EQ(getenv_s(&size, narrow, sizeof narrow, "PELLACORD_SHIM_VALUE"), 0);
  EXPECT_EQ(size, 0u);
  EXPECT_EQ(_putenv("no equals sign"), -1);

  char first[MAX_PATH], second[MAX_PATH];
  ASSERT_EQ(tmpnam_s(first, sizeof first), 0);
  ASSERT_EQ(tmpnam_s(second, sizeof second), 0);
  EXPECT_STRNE(first, second) << "every call hands out a fresh name";
  // Names in the shared temporary folder cannot be foreseen: no process id in them, and any two differ
  // in most of their characters, not in a counter's last digits.
  const std::string folder = Halvorn::HostTemporaryFolder() + "/";
  std::string previous;
  for (int i = 0; i < 32; ++i) {
    char name[MAX_PATH];
    ASSERT_EQ(tmpnam_s(name, sizeof name), 0);
    const std::string text = name;
    ASSERT_EQ(text.compare(0, folder.size(), folder), 0) << text;
    EXPECT_EQ(text.find(std::to_string(::getpid())), std::string::npos) << text;
    // The names are compared position by position, which means something only when their lengths
    // agree.
    if (!previous.empty() && previous.size() == text.size()) {
      int differing = 0;
      for (size_t k = folder.size(); k < text.size(); ++k) differing += text[k] != previous[k];
      EXPECT_GE(differing, 4) << previous << " then " << text;
    }
    previous = text;
  }
  // Too small a buffer gives 34 and a null one 22, as with the checked copies of memory above.
  EXPECT_EQ(tmpnam_s(first, 3), 34);
  EXPECT_EQ(tmpnam_s(nullptr, 10), 22);

  // Wide file functions reach the same file through UTF-8.
  const std::wstring file = L"/tmp/pellacord-shim-\u00E9-" + std::to_wstring(::getpid());
  FILE* out = _wfopen(file.c_str(), L"w");
  ASSERT_NE(out, nullptr);
  std::fputs("x", out);
  std::fclose(out);
  struct stat info;
  EXPECT_EQ(_wstat(file.c_str(), &info), 0);
  EXPECT_EQ(info.st_size, 1);
  const std::wstring renamed = file + L".2";
  EXPECT_EQ(_wrename(file.c_str(), renamed.c_str()), 0);
  EXPECT_EQ(_wstat(renamed.c_str(), &info), 0);
  // Removes the file by its UTF-8 byte name, which succeeds only if the wide functions encoded the
  // name that way.
  EXPECT_EQ(::unlink(("/tmp/pellacord-shim-\xC3\xA9-" + std::to_string(::getpid()) + ".2").c_str()), 0);

  char* program = nullptr;
  ASSERT_EQ(_get_pgmptr(&program), 0);
  // Ties the test to the name of its program: renaming the test binary means changing both checks.
  EXPECT_NE(std::strstr(program, "TesmoraSystemTests"), nullptr);
  wchar_t* wideProgram = nullptr;
  ASSERT_EQ(_get_wpgmptr(&wideProgram), 0);
  EXPECT_NE(std::wcsstr(wideProgram, L"TesmoraSystemTests"), nullptr);
  EXPECT_EQ(_get_pgmptr(nullptr), 22);
}

namespace {
// A fixed instant; its local date and time depend on the machine's zone, so expectations come from it too.
constexpr int64_t kInstant = 1236413109LL;
// The calendar clock counts nanoseconds, hence the factor of a thousand million on the seconds.
int64_t FixedClock() { return kInstant * 1000000000LL; }
}  // namespace

TEST(CrtShims, DatesAndTimes) {
  // The clock is shared state. The earlier one is kept and put back once the date and time strings
  // are checked, or later code would go on seeing the fixed instant.
  const Halvorn::CalendarClockFn previous = Halvorn::SetCalendarClock(FixedClock);
  time_t instant = static_cast<time_t>(kInstant);
  struct tm local;
  localtime_r(&instant, &local);
  char expectedDate[16], expectedTime[16];
  std::strftime(expectedDate, sizeof expectedDate, "%m/%d/%y", &local);
  std::strftime(expectedTime, sizeof expectedTime, "%H:%M:%S", &local);
  // Eight characters such as "mm/dd/yy" and the terminator, with no room to spare.
  char date[9];
  EXPECT_STREQ(_strdate(date), expectedDate);
  wchar_t wide[9];
  EXPECT_EQ(std::wstring(_wstrdate(wide)), std::wstring(expectedDate, expectedDate + 8));
  EXPECT_EQ(std::wstring(_wstrtime(wide)), std::wstring(expectedTime, expectedTime + 8));
  Halvorn::SetCalendarClock(previous);

  char narrowTime[32];
  ctime_r(&instant, narrowTime);
  const wchar_t* wideTime = _wctime(&instant);
  ASSERT_NE(wideTime, nullptr);
  EXPECT_EQ(std::wstring(wideTime), std::wstring(narrowTime, narrowTime + std::strlen(narrowTime)));

  wchar_t converted[8];
  // The count includes the terminator: three characters give 4, and on the way back five bytes
  // give 6.
  EXPECT_EQ(_mbstowcs(converted, "\xC3\xA9t\xC3\xA9", 8), 4u);
  EXPECT_STREQ(converted, L"\u00E9t\u00E9");
  char back[8];
  EXPECT_EQ(_wcstombs(back, L"\u00E9t\u00E9", 8), 6u);
  EXPECT_STREQ(back, "\xC3\xA9t\xC3\xA9");
  EXPECT_EQ(_wcstombs(back, L"\u00E9t\u00E9", 3), 0u) << "too small";
}
