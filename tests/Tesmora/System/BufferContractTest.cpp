/*
 * Calls text-returning functions with buffers just too small and just large enough, and pins down
 * what comes back at each size. A row gives the function's name, the buffer size, the call, the
 * expected return value, the expected text and the expected last error. Lambdas bring differing
 * signatures down to one shape, buffer and size in and a 64-bit number out, so one table can hold
 * several functions. In the rows std::nullopt stands where no text is expected, which is not the
 * same as "", an empty string that was written.
 */
#include "Support/BufferCases.h"
#include "Support/ScopedEnv.h"

#include "System/CodePages.h"
#include "System/CrtShims.h"
#include "System/SysInfo.h"
#include "System/TextCopy.h"
#include "System/TimeFunctions.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using BufferCases::kLeftAlone;
using Narrow = BufferCases::Case<char>;
using Wide = BufferCases::Case<wchar_t>;

TEST(BufferContract, SharedCopyHelpers) {
  // Binds the source text and leaves only buffer and size open, so the same wrapper serves "abc"
  // and "".
  auto whole = [](const char* text) {
    return [text](char* b, size_t n) -> int64_t { return Halvorn::CopyTextWhole(text, b, n); };
  };
  auto cut = [](const char* text) {
    return [text](char* b, size_t n) -> int64_t {
      return static_cast<int64_t>(Halvorn::CopyTextCut(text, b, n));
    };
  };
  // "abc" needs four places with its terminator. At size 3 the whole copy refuses, while the
  // cutting copy keeps "ab" and returns 2, the characters kept without the terminator. At size 1
  // the cutting copy has room for the terminator alone, and at size 0 for nothing.
  BufferCases::Run<char>({
      {"CopyTextWhole", 0, whole("abc"), 0, std::nullopt, kLeftAlone},
      {"CopyTextWhole", 3, whole("abc"), 0, std::nullopt, kLeftAlone},
      {"CopyTextWhole", 4, whole("abc"), 1, "abc", kLeftAlone},
      {"CopyTextWhole", 1, whole(""), 1, "", kLeftAlone},
      {"CopyTextCut", 0, cut("abc"), 0, std::nullopt, kLeftAlone},
      {"CopyTextCut", 1, cut("abc"), 0, "", kLeftAlone},
      {"CopyTextCut", 3, cut("abc"), 2, "ab", kLeftAlone},
      {"CopyTextCut", 4, cut("abc"), 3, "abc", kLeftAlone},
  });
  // Two wide places hold one accented letter and the terminator, so the count is in characters and
  // not in bytes.
  BufferCases::Run<wchar_t>({
      {"CopyTextCut", 2,
       [](wchar_t* b, size_t n) -> int64_t {
         return static_cast<int64_t>(Halvorn::CopyTextCut(L"\u00e9t\u00e9", b, n));
       },
       1, L"\u00e9", kLeftAlone},
  });
  // A null buffer counts as no room, whatever size is claimed for it.
  EXPECT_FALSE(Halvorn::CopyTextWhole<char>("abc", nullptr, 100));
  EXPECT_EQ(Halvorn::CopyTextCut<char>("abc", nullptr, 100), 0u);
}

// Narrow sizes count bytes and wide sizes characters: "h\u00e9llo" is six bytes of UTF-8 but five characters.
TEST(BufferContract, CodePageConversionsCountTheirOwnUnits) {
  const char* utf8 = "h\xc3\xa9llo";
  auto toWide = [utf8](wchar_t* b, size_t n) -> int64_t {
    return MultiByteToWideChar(CP_UTF8, 0, utf8, -1, b, static_cast<int>(n));
  };
  // The source length of -1 makes the terminator part of the conversion, so five characters need
  // six places and the result is 6.
  BufferCases::Run<wchar_t>({
      {"MultiByteToWideChar", 5, toWide, 0, std::nullopt, ERROR_INSUFFICIENT_BUFFER},
      {"MultiByteToWideChar", 6, toWide, 6, L"h\u00e9llo", ERROR_SUCCESS},
  });
  auto toNarrow = [](char* b, size_t n) -> int64_t {
    return WideCharToMultiByte(CP_UTF8, 0, L"h\u00e9llo", -1, b, static_cast<int>(n), nullptr, nullptr);
  };
  BufferCases::Run<char>({
      {"WideCharToMultiByte", 6, toNarrow, 0, std::nullopt, ERROR_INSUFFICIENT_BUFFER},
      {"WideCharToMultiByte", 7, toNarrow, 7, utf8, ERROR_SUCCESS},
  });
}

// A count above what an int holds is as much room as an int allows, never a wrapped or negative one.
TEST(BufferContract, RunTimeConversionsTakeAnyCount) {
  // Cut down to 32 bits these counts would become 0, 2 and -1, three different ways for a careless
  // cast to go wrong.
  const size_t huge[] = {size_t{1} << 32, (size_t{1} << 32) + 2, SIZE_MAX};
  for (size_t count : huge) {
    // The lambda ignores the size it is handed and passes the huge count instead. The row's size
    // of 4 is just enough for "abc" and its terminator, and the result of 4 includes that
    // terminator.
    BufferCases::Run<wchar_t>({
        {"_mbstowcs", 4,
         [count](wchar_t* b, size_t) -> int64_t { return static_cast<int64_t>(_mbstowcs(b, "abc", count)); },
         4, L"abc", ERROR_SUCCESS},
    });
    BufferCases::Run<char>({
        {"_wcstombs", 4,
         [count](char* b, size_t) -> int64_t { return static_cast<int64_t>(_wcstombs(b, L"abc", count)); }, 4,
         "abc", ERROR_SUCCESS},
    });
  }
}

// Both forms hand out the whole text with its terminator or nothing with 122; the wide ones count characters.
TEST(BufferContract, TimeAndDateTexts) {
  SYSTEMTIME t{};
  t.wYear = 2000;
  t.wMonth = 1;
  t.wDay = 1;
  // Counted from Sunday as 0, so 6 is Saturday, the weekday of 1 January 2000.
  t.wDayOfWeek = 6;
  t.wHour = 14;
  t.wMinute = 5;
  t.wSecond = 9;
  auto time = [&t](char* b, size_t n) -> int64_t {
    return GetTimeFormatA(0, TIME_FORCE24HOURFORMAT, &t, nullptr, b, static_cast<int>(n));
  };
  auto timeWide = [&t](wchar_t* b, size_t n) -> int64_t {
    return GetTimeFormatW(0, TIME_FORCE24HOURFORMAT, &t, nullptr, b, static_cast<int>(n));
  };
  auto dateWide = [&t](wchar_t* b, size_t n) -> int64_t {
    return GetDateFormatW(0, DATE_SHORTDATE, &t, nullptr, b, static_cast<int>(n));
  };
  // Success returns 8, the length without the terminator, though 9 places are needed. Size 0 is no
  // size query here: it fails like other short buffers.
  BufferCases::Run<char>({
      {"GetTimeFormatA", 0, time, 0, std::nullopt, ERROR_INSUFFICIENT_BUFFER},
      {"GetTimeFormatA", 8, time, 0, std::nullopt, ERROR_INSUFFICIENT_BUFFER},
      {"GetTimeFormatA", 9, time, 8, "14:05:09", kLeftAlone},
  });
  BufferCases::Run<wchar_t>({
      {"GetTimeFormatW", 0, timeWide, 0, std::nullopt, ERROR_INSUFFICIENT_BUFFER},
      {"GetTimeFormatW", 8, timeWide, 0, std::nullopt, ERROR_INSUFFICIENT_BUFFER},
      {"GetTimeFormatW", 9, timeWide, 8, L"14:05:09", kLeftAlone},
      {"GetDateFormatW", 8, dateWide, 0, std::nullopt, ERROR_INSUFFICIENT_BUFFER},
      {"GetDateFormatW", 9, dateWide, 8, L"01/01/00", kLeftAlone},
      {"GetTimeFormatW", 9,
       [&t](wchar_t* b, size_t n) -> int64_t {
         return GetTimeFormatW(0, 0, &t, nullptr, b, static_cast<int>(n));
       },
       0, std::nullopt, ERROR_INVALID_FLAGS},
  });
  // Cleared first, so the code read afterwards must come from this call. A null buffer with a size
  // of 9 is a bad parameter, not a short buffer.
  SetLastError(0);
  EXPECT_EQ(GetDateFormatW(0, DATE_SHORTDATE, &t, nullptr, nullptr, 9), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
}

TEST(BufferContract, EnvironmentAndCheckedCopies) {
  TestSupport::ScopedEnv env("BUFFER_CONTRACT_VALUE", "abc");
  env.Unset("BUFFER_CONTRACT_UNSET");
  auto environment = [](const char* name) {
    return [name](char* b, size_t n) -> int64_t {
      return GetEnvironmentVariableA(name, b, static_cast<DWORD>(n));
    };
  };
  // Packs two results into one number: needed size times 100, plus status. A short buffer gives 4
  // * 100 + 34 = 434 and a fitting one 400; a status other than 0 or 34 gives -1, which matches no
  // row.
  auto getenvS = [](char* b, size_t n) -> int64_t {
    size_t needed = 0;
    const errno_t result = getenv_s(&needed, b, n, "BUFFER_CONTRACT_VALUE");
    return result == 0 || result == 34 ? static_cast<int64_t>(needed) * 100 + result : -1;
  };
  auto strcpyS = [](char* b, size_t n) -> int64_t { return strcpy_s(b, n, "abc"); };
  // GetEnvironmentVariableA returns 1 on success here, not the text's length. With size 3 it
  // leaves an empty string, while strcpy_s at the same size is expected to leave no text.
  BufferCases::Run<char>({
      {"GetEnvironmentVariableA", 0, environment("BUFFER_CONTRACT_VALUE"), 0, std::nullopt,
       ERROR_INSUFFICIENT_BUFFER},
      {"GetEnvironmentVariableA", 3, environment("BUFFER_CONTRACT_VALUE"), 0, "", ERROR_INSUFFICIENT_BUFFER},
      {"GetEnvironmentVariableA", 4, environment("BUFFER_CONTRACT_VALUE"), 1, "abc", kLeftAlone},
      {"GetEnvironmentVariableA", 4, environment("BUFFER_CONTRACT_UNSET"), 0, std::nullopt,
       ERROR_ENVVAR_NOT_FOUND},
      {"getenv_s", 3, getenvS, 4 * 100 + 34, "", kLeftAlone},
      {"getenv_s", 4, getenvS, 4 * 100 + 0, "abc", kLeftAlone},
      {"strcpy_s", 3, strcpyS, 1, std::nullopt, kLeftAlone},
      {"strcpy_s", 4, strcpyS, 0, "abc", kLeftAlone},
  });
}

}  // namespace
