/*
 * Exercises handle-based file access on real files in a temporary folder: opening, reading,
 * writing, seeking, time stamps, temporary names and asynchronous reads. Most tests prepare a file
 * with Write, open it through the fixture or CreateFileA, and close the handle before checking the
 * content on disk. Failures are checked by their result and, in most cases, by the exact
 * last-error number. The asynchronous test shares two atomics with its completion callback.
 */
#include "Files/FileIO.h"
#include "Handle/KernelObject.h"
#include "System/LastError.h"
#include "Support/TempFolderTest.h"

#include <atomic>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

class FileIOTest : public TempFolderTest {
 protected:
  // Takes a name relative to the temporary folder. Sharing, security and attributes are all left
  // at zero or null, so access and disposition alone decide the outcome.
  HANDLE Open(const std::string& inName, DWORD inAccess, DWORD inDisposition) {
    return CreateFileA(WinPath(inName).c_str(), inAccess, 0, nullptr, inDisposition, 0, nullptr);
  }
};

// Runs each pairing of access and disposition on a file of its own. Read access matters:
// OPEN_ALWAYS on a missing file creates it when writing is asked for too, but with GENERIC_READ
// alone it fails with 80 and creates nothing.
TEST_F(FileIOTest, DispositionsOnMissingAndExistingFiles) {
  struct Case {
    bool exists;
    DWORD access;
    DWORD disposition;
    bool opens;
    DWORD error;
    const char* contentAfter;  // null: the file must not exist
  } cases[] = {
      {false, GENERIC_READ, OPEN_ALWAYS, false, 80, nullptr},
      {false, GENERIC_READ, OPEN_EXISTING, false, 2, nullptr},
      {false, GENERIC_READ | GENERIC_WRITE, TRUNCATE_EXISTING, false, 2, nullptr},
      {false, GENERIC_READ | GENERIC_WRITE, OPEN_ALWAYS, true, 0, ""},
      {false, GENERIC_WRITE, CREATE_ALWAYS, true, 0, ""},
      {false, GENERIC_WRITE, CREATE_NEW, true, 0, ""},
      {false, GENERIC_WRITE, 9, false, 1004, nullptr},
      {true, GENERIC_WRITE, CREATE_NEW, false, 80, "old"},
      {true, GENERIC_READ, OPEN_EXISTING, true, 0, "old"},
      {true, GENERIC_READ, OPEN_ALWAYS, true, 0, "old"},
      {true, GENERIC_WRITE, CREATE_ALWAYS, true, 0, ""},
      {true, GENERIC_READ, TRUNCATE_EXISTING, true, 0, ""},
  };
  // A fresh name for each case keeps one case's file from deciding the next case's outcome.
  int n = 0;
  for (const Case& c : cases) {
    std::string name = "f" + std::to_string(n++);
    if (c.exists) Write(name, "old");
    SetLastError(0);
    HANDLE h = Open(name, c.access, c.disposition);
    EXPECT_EQ(h != INVALID_HANDLE_VALUE, c.opens) << name;
    // The error column counts for failed opens alone; the 0 in the other rows is not compared.
    if (!c.opens) {
      EXPECT_EQ(GetLastError(), c.error) << name;
    }
    if (h != INVALID_HANDLE_VALUE) CloseHandle(h);
    EXPECT_EQ(std::filesystem::exists(Path(name)), c.contentAfter != nullptr) << name;
    if (c.contentAfter) {
      EXPECT_EQ(Read(name), c.contentAfter) << name;
    }
  }
  SetLastError(0);
  // A missing folder on the way gives 3, whereas a missing file in an existing folder gives 2.
  EXPECT_EQ(Open("no-folder/x", GENERIC_WRITE, CREATE_ALWAYS), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), 3u);
  EXPECT_EQ(CreateFileA("", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), 80u);
}

TEST_F(FileIOTest, ReadWriteAccessAndEndOfFile) {
  Write("a", "hello");
  HANDLE h = Open("a", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  char buf[16] = {};
  // Starts at a value no call here returns, so a count that was not stored would show.
  DWORD done = 99;
  // Read and write on one handle: both must work.
  ASSERT_TRUE(ReadFile(h, buf, 5, &done, nullptr));
  EXPECT_EQ(done, 5u);
  EXPECT_STREQ(buf, "hello");
  // Reading at the end of the file succeeds with zero bytes; callers must look at the count, not
  // the result, to notice the end.
  ASSERT_TRUE(ReadFile(h, buf, 5, &done, nullptr));
  EXPECT_EQ(done, 0u);
  // The position is 5 after the reads, so the two bytes are appended and the size becomes 7.
  ASSERT_TRUE(WriteFile(h, "!!", 2, &done, nullptr));
  EXPECT_EQ(done, 2u);
  EXPECT_EQ(__GetFileSize(h), 7u);
  CloseHandle(h);
  EXPECT_EQ(Read("a"), "hello!!");

  // Created without opening: reads and writes fail.
  h = Open("b", GENERIC_WRITE, CREATE_NEW);
  // CREATE_NEW still hands out a valid handle that has to be closed, although writing through it
  // fails with 6.
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_FALSE(WriteFile(h, "x", 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), 6u);
  CloseHandle(h);

  h = Open("a", GENERIC_READ, OPEN_EXISTING);
  EXPECT_FALSE(WriteFile(h, "x", 1, &done, nullptr));
  EXPECT_FALSE(ReadFile(nullptr, buf, 1, &done, nullptr));
  EXPECT_EQ(GetLastError(), 87u);
  CloseHandle(h);
}

TEST_F(FileIOTest, SetFilePointerMethodsAndEndOfFile) {
  Write("f", std::string(100, 'a'));
  HANDLE h = Open("f", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(SetFilePointer(h, 10, nullptr, FILE_BEGIN), 10u);
  EXPECT_EQ(SetFilePointer(h, 5, nullptr, FILE_CURRENT), 15u);
  // Counted from the end: 100 - 20 = 80.
  EXPECT_EQ(SetFilePointer(h, -20, nullptr, FILE_END), 80u);
  EXPECT_EQ(__GetFileSize(h), 100u);  // moving inside the file never changes its size
  SetLastError(0);
  // 80 - 200 would lie before the start of the file, so the move is refused and the position stays
  // at 80.
  EXPECT_EQ(SetFilePointer(h, -200, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
  EXPECT_EQ(GetLastError(), 131u);
  EXPECT_EQ(GetFpPosition(h), 80u);
  // Past the end of a writable file the file grows.
  EXPECT_EQ(SetFilePointer(h, 110, nullptr, FILE_BEGIN), 110u);
  EXPECT_EQ(__GetFileSize(h), 110u);
  EXPECT_EQ(SetFilePointer(h, 50, nullptr, FILE_BEGIN), 50u);
  // Cuts the file at the current position, so it shrinks from 110 to 50 bytes.
  ASSERT_TRUE(SetEndOfFile(h));
  EXPECT_EQ(__GetFileSize(h), 50u);
  CloseHandle(h);

  h = Open("f", GENERIC_READ, OPEN_EXISTING);
  // The position may lie past the end, 50 + 5 = 55, while the size stays the same.
  EXPECT_EQ(SetFilePointer(h, 5, nullptr, FILE_END), 55u);
  EXPECT_EQ(__GetFileSize(h), 50u);  // a read-only file is never extended
  CloseHandle(h);
}

TEST_F(FileIOTest, FileTimesRoundTrip) {
  Write("t", "x");
  HANDLE h = Open("t", GENERIC_READ | GENERIC_WRITE, OPEN_EXISTING);
  FILETIME created{}, access{}, written{};
  ASSERT_TRUE(GetFileTime(h, &created, &access, &written));
  FILETIME older = written;
  // FILETIME counts steps of 100 nanoseconds, so 3600 times 10000000 is one hour. Both halves are
  // joined into 64 bits first so that a borrow from the low half reaches the high half.
  uint64_t v = (uint64_t(older.dwHighDateTime) << 32 | older.dwLowDateTime) - 3600ull * 10000000ull;
  older.dwLowDateTime = DWORD(v);
  older.dwHighDateTime = DWORD(v >> 32);
  // Null stands for a time that is not to be set; only the write time is passed.
  ASSERT_TRUE(SetFileTime(h, nullptr, nullptr, &older));
  FILETIME back{};
  ASSERT_TRUE(GetFileTime(h, nullptr, nullptr, &back));
  EXPECT_EQ(back.dwLowDateTime, older.dwLowDateTime);
  EXPECT_EQ(back.dwHighDateTime, older.dwHighDateTime);
  CloseHandle(h);
  EXPECT_FALSE(GetFileTime(nullptr, &created, nullptr, nullptr));
  EXPECT_EQ(GetLastError(), 6u);
}

TEST_F(FileIOTest, TempFileNamesAndOpenFile) {
  std::string folder = WinPath("");
  folder.pop_back();  // no trailing backslash
  char name[MAX_PATH];
  // Three letters of the prefix are used, "foo" from "fooBAR". Passing 0 lets the function choose
  // the number, which it returns and writes into the name in hexadecimal.
  UINT n = GetTempFileNameA(folder.c_str(), "fooBAR", 0, name);
  ASSERT_NE(n, 0u);
  char hex[16];
  std::snprintf(hex, sizeof hex, "%x", n);
  EXPECT_EQ(std::string(name), folder + "\\foo" + hex + ".TMP");
  EXPECT_TRUE(std::filesystem::exists(Path(std::string("foo") + hex + ".TMP")));
  // A taken number moves on to the next free one.
  UINT m = GetTempFileNameA(folder.c_str(), "foo", n, name);
  // The file made by the first call still holds number n, so the next number is taken.
  EXPECT_EQ(m, n + 1);
  EXPECT_EQ(GetTempFileNameA(nullptr, "foo", 0, name), 0u);
  EXPECT_EQ(GetLastError(), 87u);

  // Whatever sits at the next names, a dangling link planted there included, is passed over and left
  // as it was: the name is taken by creating the file exclusively.
  auto at = [&](UINT number) {
    std::snprintf(hex, sizeof hex, "%x", number);
    return std::string("foo") + hex + ".TMP";
  };
  std::filesystem::create_symlink(Path("never-made"), Path(at(m + 1)));
  std::filesystem::create_directory(Path(at(m + 2)));
  Write(at(m + 3), "taken");
  // A link, a folder and a file occupy m + 1 to m + 3, which makes m + 4 the first free number.
  EXPECT_EQ(GetTempFileNameA(folder.c_str(), "foo", m + 1, name), m + 4);
  EXPECT_TRUE(std::filesystem::exists(Path(at(m + 4))));
  // Opening through the dangling link would have created its target.
  EXPECT_FALSE(std::filesystem::exists(Path("never-made")));
  EXPECT_EQ(Read(at(m + 3)), "taken");

  Write("o", "abc");
  // OF_EXIST answers with the value 1 instead of an open handle, so there is nothing to close.
  EXPECT_EQ(OpenFile(Path("o").c_str(), nullptr, OF_EXIST), reinterpret_cast<HANDLE>(1));
  EXPECT_EQ(OpenFile(Path("missing").c_str(), nullptr, OF_READ), nullptr);
  // OpenFile reports a missing file as 3, where CreateFileA reports 2.
  EXPECT_EQ(GetLastError(), 3u);
  HANDLE h = OpenFile(Path("o").c_str(), nullptr, OF_READ);
  ASSERT_NE(h, nullptr);
  char buf[4] = {};
  DWORD done = 0;
  EXPECT_TRUE(ReadFile(h, buf, 3, &done, nullptr));
  EXPECT_STREQ(buf, "abc");
  CloseHandle(h);
}

std::atomic<int> gCompleted{0};
std::atomic<DWORD> gCompletedBytes{0};
// Stores the byte count before raising gCompleted, because the waiting test reads the count as
// soon as it sees the flag. A failed read is recorded as 0 bytes.
void OnRead(DWORD inError, DWORD inBytes, LPOVERLAPPED) {
  gCompletedBytes = inError == 0 ? inBytes : 0;
  gCompleted = 1;
}

TEST_F(FileIOTest, AsyncReadStaysInsideTheBuffer) {
  Write("r", "0123456789");
  HANDLE h = Open("r", GENERIC_READ, OPEN_EXISTING);
  char buf[5];
  // Four of the five bytes are requested; the fifth must still be '#' afterwards, which shows that
  // nothing was written past the requested length.
  std::memset(buf, '#', sizeof buf);
  gCompleted = 0;
  ASSERT_TRUE(ReadFileEx(h, buf, 4, nullptr, OnRead));
  CloseHandle(h);  // the read in flight keeps its own descriptor
  // Waits up to 2000 rounds of at least one millisecond, so a callback that does not come fails
  // the test instead of hanging it.
  for (int i = 0; i < 2000 && gCompleted == 0; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_EQ(gCompleted, 1);
  EXPECT_EQ(gCompletedBytes, 4u);
  EXPECT_EQ(std::string(buf, 4), "0123");
  EXPECT_EQ(buf[4], '#');
  EXPECT_FALSE(ReadFileEx(nullptr, buf, 4, nullptr, OnRead));
  EXPECT_EQ(GetLastError(), 6u);
}

}  // namespace
