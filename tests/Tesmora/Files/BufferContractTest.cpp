/*
 * Checks what functions that fill a caller's buffer do when it is absent, one character short or
 * exactly large enough. Lambdas bring each function to one shape, buffer and size in, int64_t out,
 * so that BufferCases::Run can work through tables of them. A row gives the name, the buffer size,
 * the call, the expected result, the expected text (nullopt where the buffer must stay untouched)
 * and the expected error, or kLeftAlone. The last test covers helpers that take no size and assume
 * MAX_PATH.
 */
#include "Support/BufferCases.h"

#include "Files/FileSystem.h"
#include "Files/PathConversion.h"
#include "Files/ShellPath.h"
#include "Files/SpecialFolders.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolderTest.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace {

using BufferCases::kLeftAlone;

// Turns each byte into one wide character, which is right for ASCII text; a two-byte UTF-8 letter
// would become two characters. The paths given to it must therefore be ASCII.
std::wstring Widened(const std::string& inText) { return std::wstring(inText.begin(), inText.end()); }

// Too small a buffer for the module path: the path cut to fit and terminated, the size as result, 122.
TEST(FileBuffers, ModulePathIsCutToTheBuffer) {
  char full[MAX_PATH];
  const int64_t length = GetModuleFileNameA(nullptr, full, MAX_PATH);
  // The rows below cut the path at size - 1, so it needs enough characters for that row to differ
  // from the one-character buffer.
  ASSERT_GT(length, 2);
  const std::string path(full);
  auto narrow = [](char* b, size_t n) -> int64_t {
    return GetModuleFileNameA(nullptr, b, static_cast<DWORD>(n));
  };
  auto wide = [](wchar_t* b, size_t n) -> int64_t {
    return GetModuleFileNameW(nullptr, b, static_cast<DWORD>(n));
  };
  // For a path of 20 characters, a buffer of 20 holds 19 and the terminator and a buffer of 21
  // holds everything. The narrow call answers 20 both times, so the error is what tells a cut path
  // from a whole one.
  const size_t size = path.size();
  BufferCases::Run<char>({
      {"GetModuleFileNameA", 0, narrow, 0, std::nullopt, ERROR_INSUFFICIENT_BUFFER},
      {"GetModuleFileNameA", 1, narrow, 1, "", ERROR_INSUFFICIENT_BUFFER},
      {"GetModuleFileNameA", size, narrow, length, path.substr(0, size - 1), ERROR_INSUFFICIENT_BUFFER},
      {"GetModuleFileNameA", size + 1, narrow, length, path, kLeftAlone},
  });
  // The wide result counts the terminator as well.
  BufferCases::Run<wchar_t>({
      {"GetModuleFileNameW", 1, wide, 1, L"", ERROR_INSUFFICIENT_BUFFER},
      {"GetModuleFileNameW", size, wide, length, Widened(path.substr(0, size - 1)),
       ERROR_INSUFFICIENT_BUFFER},
      {"GetModuleFileNameW", size + 1, wide, length + 1, Widened(path), kLeftAlone},
  });
}

// Too small a buffer for a path: the room needed with the terminator as result, the buffer untouched.
TEST(FileBuffers, PathsAreWholeOrNotAtAll) {
  // The "." part is dropped, leaving D:\a\b: 6 characters, or 7 with the terminator. So size 6 is
  // one short and answers 7, while size 7 fits and answers 6.
  auto full = [](char* b, size_t n) -> int64_t {
    return GetFullPathNameA("D:\\a\\.\\b", static_cast<DWORD>(n), b, nullptr);
  };
  auto fullWide = [](wchar_t* b, size_t n) -> int64_t {
    return GetFullPathNameW(L"D:\\\u00e9\\.\\b", static_cast<DWORD>(n), b, nullptr);
  };
  auto longPath = [](char* b, size_t n) -> int64_t {
    return GetLongPathNameA("C:\\ab", b, static_cast<DWORD>(n));
  };
  BufferCases::Run<char>({
      {"GetFullPathNameA", 0, full, 7, std::nullopt, kLeftAlone},
      {"GetFullPathNameA", 6, full, 7, std::nullopt, kLeftAlone},
      {"GetFullPathNameA", 7, full, 6, "D:\\a\\b", kLeftAlone},
      {"GetLongPathNameA", 5, longPath, 6, std::nullopt, kLeftAlone},
      {"GetLongPathNameA", 6, longPath, 5, "C:\\ab", kLeftAlone},
  });
  // Wide sizes count characters: the accented name is one character, though two bytes of UTF-8.
  BufferCases::Run<wchar_t>({
      {"GetFullPathNameW", 6, fullWide, 7, std::nullopt, kLeftAlone},
      {"GetFullPathNameW", 7, fullWide, 6, L"D:\\\u00e9\\b", kLeftAlone},
  });
  // A null buffer is answered like one that is too small, even with MAX_PATH given as its size:
  // D:\a is 4 characters and the terminator makes 5.
  EXPECT_EQ(GetFullPathNameA("D:\\a", MAX_PATH, nullptr, nullptr), 5u);
  EXPECT_EQ(GetLongPathNameA("C:\\ab", nullptr, 0), 6u);
}

using SearchBuffers = TempFolderTest;

// Searches one given folder, first with the extension passed apart from the name, then with the
// full name and no extension. The too-small row expects error 24, unlike the path functions above,
// which leave the error alone.
TEST_F(SearchBuffers, FoundPathSetsTheFilePartAndSizesAreChecked) {
  Write("tool.exe", "");
  const std::string folder = WinPath("");
  // WinPath("") already ends in a backslash, so the name is appended directly.
  const std::string expect = folder + "tool.exe";
  char found[MAX_PATH];
  char* filePart = nullptr;
  ASSERT_EQ(SearchPathA(folder.c_str(), "tool", ".exe", MAX_PATH, found, &filePart), expect.size());
  EXPECT_EQ(std::string(found), expect);
  ASSERT_NE(filePart, nullptr);
  EXPECT_STREQ(filePart, "tool.exe");

  auto search = [&folder](char* b, size_t n) -> int64_t {
    char* part = nullptr;
    return SearchPathA(folder.c_str(), "tool.exe", nullptr, static_cast<DWORD>(n), b, &part);
  };
  const size_t size = expect.size();
  BufferCases::Run<char>({
      {"SearchPathA", size, search, static_cast<int64_t>(size + 1), std::nullopt, 24},
      {"SearchPathA", size + 1, search, static_cast<int64_t>(size), expect, kLeftAlone},
  });
}

TEST_F(SearchBuffers, TempPathSizes) {
  TestSupport::ScopedEnv env("TMPDIR", Path(""));
  std::string expect = WinPath("");
  // The temporary folder is reported without its trailing backslash, so that goes before the size
  // is taken; otherwise both boundary rows would be off by one.
  expect.pop_back();
  const size_t size = expect.size();
  auto narrow = [](char* b, size_t n) -> int64_t { return GetTempPathA(static_cast<DWORD>(n), b); };
  auto wide = [](wchar_t* b, size_t n) -> int64_t { return GetTempPathW(static_cast<DWORD>(n), b); };
  BufferCases::Run<char>({
      {"GetTempPathA", size, narrow, static_cast<int64_t>(size + 1), std::nullopt, kLeftAlone},
      {"GetTempPathA", size + 1, narrow, static_cast<int64_t>(size), expect, kLeftAlone},
  });
  BufferCases::Run<wchar_t>({
      {"GetTempPathW", size, wide, static_cast<int64_t>(size + 1), std::nullopt, kLeftAlone},
      {"GetTempPathW", size + 1, wide, static_cast<int64_t>(size), Widened(expect), kLeftAlone},
  });
}

// The path helpers work in MAX_PATH buffers: a text that would not fit, or one already there that does not
// end inside the buffer, leaves the buffer as it was.
TEST(FileBuffers, PathHelpersStayInsideMaxPath) {
  char unterminated[MAX_PATH];
  std::memset(unterminated, 'x', sizeof unterminated);
  Halvorn::GetRelativePath("a\\b", "a\\c", unterminated, true);
  // The buffer holds no terminator, so it is compared by explicit length; building a string from
  // the bare pointer would read past its end.
  EXPECT_EQ(std::string(unterminated, MAX_PATH), std::string(MAX_PATH, 'x'));
  // The result is TRUE here even though the buffer stays as it was.
  EXPECT_TRUE(PathRelativePathToA(unterminated, "a\\b", 16, "a\\c", 0));
  EXPECT_EQ(std::string(unterminated, MAX_PATH), std::string(MAX_PATH, 'x'));

  char path[MAX_PATH];
  // Leaves 8 bytes, which is 7 characters and the terminator. "/name.txt" needs 9 characters and
  // is refused with 0; "/ab.c" needs 5 and fits, giving the new length.
  const std::string start(MAX_PATH - 8, 'p');
  std::memcpy(path, start.c_str(), start.size() + 1);
  EXPECT_EQ(Halvorn::AppendComponents(path, "name", "txt"), 0u);
  EXPECT_EQ(std::string(path), start);
  EXPECT_EQ(Halvorn::AppendComponents(path, "ab", "c"), start.size() + 5);
  EXPECT_EQ(std::string(path), start + "/ab.c");
  std::memset(path, 'p', sizeof path);
  EXPECT_EQ(Halvorn::AppendComponents(path, "a", nullptr), 0u);
  EXPECT_EQ(std::string(path, MAX_PATH), std::string(MAX_PATH, 'p'));
}

}  // namespace
