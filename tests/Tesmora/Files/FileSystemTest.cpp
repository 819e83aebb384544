/*
 * Checks path-based file operations against a real temporary folder: attributes, copying, moving,
 * deleting, folders, the working folder, special folders and searches. The tests set up and verify
 * files through the standard library and POSIX calls, so the functions under test are not judged
 * by each other. Many checks depend on state shared by the process: the last error, environment
 * variables and the current folder. Those are preset or restored around the calls they affect.
 */
#include "Files/FileSearch.h"
#include "Files/FileSystem.h"
#include "Files/SpecialFolders.h"
#include "System/LastError.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolderTest.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <sys/stat.h>
#include <vector>

namespace {

using FileSystemTest = TempFolderTest;

TEST_F(FileSystemTest, AttributesOfFilesFoldersAndHidden) {
  Write("plain", "x");
  Write(".hidden", "x");
  std::filesystem::create_directory(Path("dir"));
  // The numbers are the Windows attribute bits: 0x80 normal, 0x02 hidden, 0x10 folder and 0x01
  // read-only. Hidden comes from the leading dot in the name.
  EXPECT_EQ(GetFileAttributesA(WinPath("plain").c_str()), 0x80u);
  EXPECT_EQ(GetFileAttributesA(WinPath(".hidden").c_str()), 0x02u);
  EXPECT_EQ(GetFileAttributesA(WinPath("dir").c_str()), 0x10u);
  SetLastError(0);
  EXPECT_EQ(GetFileAttributesA(WinPath("missing").c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetLastError(), 2u);

  ASSERT_TRUE(SetFileAttributesA(WinPath("plain").c_str(), FILE_ATTRIBUTE_READONLY));
  // Asks through the wide form, so the read-only bit set by the narrow call has to be visible to
  // both.
  EXPECT_EQ(GetFileAttributesW(std::filesystem::path(WinPath("plain")).wstring().c_str()), 0x01u);
  ASSERT_TRUE(SetFileAttributesA(WinPath("plain").c_str(), FILE_ATTRIBUTE_NORMAL));
  EXPECT_EQ(GetFileAttributesA(WinPath("plain").c_str()), 0x80u);

  WIN32_FILE_ATTRIBUTE_DATA data{};
  Write("sized", "12345");
  ASSERT_TRUE(GetFileAttributesExA(WinPath("sized").c_str(), GetFileExInfoStandard, &data));
  EXPECT_EQ(data.dwFileAttributes, 0x80u);
  EXPECT_EQ(data.nFileSizeLow, 5u);
  // Any present-day time counted in 100-nanosecond steps from 1601 needs the high half, so zero
  // would mean the time was not filled in.
  EXPECT_NE(data.ftLastWriteTime.dwHighDateTime, 0u);
  EXPECT_FALSE(GetFileAttributesExA(WinPath("missing").c_str(), GetFileExInfoStandard, &data));
}

TEST_F(FileSystemTest, CopyMoveDelete) {
  Write("src", "data");
  Write("other", "keep");
  // The last argument is "fail if the target exists": TRUE protects an existing target, which
  // gives error 80 below, and FALSE overwrites it.
  EXPECT_TRUE(CopyFileA(WinPath("src").c_str(), WinPath("copy").c_str(), TRUE));
  EXPECT_EQ(Read("copy"), "data");
  EXPECT_FALSE(CopyFileA(WinPath("src").c_str(), WinPath("other").c_str(), TRUE));
  EXPECT_EQ(GetLastError(), 80u);
  EXPECT_EQ(Read("other"), "keep");
  EXPECT_TRUE(CopyFileA(WinPath("src").c_str(), WinPath("other").c_str(), FALSE));
  EXPECT_EQ(Read("other"), "data");
  EXPECT_FALSE(CopyFileA(WinPath("src").c_str(), WinPath("nodir\\x").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), 3u);
  // A missing source gives 3 here, the same number as a missing target folder.
  EXPECT_FALSE(CopyFileA(WinPath("missing").c_str(), WinPath("y").c_str(), FALSE));
  EXPECT_EQ(GetLastError(), 3u);

  // A move never replaces an existing file.
  Write("target", "old");
  EXPECT_FALSE(MoveFileA(WinPath("src").c_str(), WinPath("target").c_str()));
  EXPECT_EQ(Read("target"), "old");
  EXPECT_TRUE(MoveFileA(WinPath("src").c_str(), WinPath("moved").c_str()));
  EXPECT_FALSE(std::filesystem::exists(Path("src")));
  EXPECT_EQ(Read("moved"), "data");

  // Without a copy flag nothing happens; with one the file moves, replacing only with flag 0x1.
  EXPECT_FALSE(MoveFileExA(WinPath("moved").c_str(), WinPath("target").c_str(), 0));
  EXPECT_EQ(Read("target"), "old");
  // Permission to copy is not permission to replace, so the existing target still blocks the move.
  EXPECT_FALSE(MoveFileExA(WinPath("moved").c_str(), WinPath("target").c_str(), MOVEFILE_COPY_ALLOWED));
  EXPECT_TRUE(MoveFileExA(WinPath("moved").c_str(), WinPath("target").c_str(),
                          MOVEFILE_COPY_ALLOWED | MOVEFILE_REPLACE_EXISTING));
  EXPECT_EQ(Read("target"), "data");
  EXPECT_FALSE(std::filesystem::exists(Path("moved")));
  EXPECT_FALSE(MoveFileExA(WinPath("target").c_str(), WinPath("z").c_str(), MOVEFILE_DELAY_UNTIL_REBOOT));
  EXPECT_EQ(GetLastError(), 1016u);

  std::filesystem::create_directory(Path("dir"));
  // Starts from a nonzero error to show that the refused deletion of a folder sets the last error
  // to 0 instead of leaving the old value.
  SetLastError(5);
  EXPECT_FALSE(DeleteFileA(WinPath("dir").c_str()));
  EXPECT_EQ(GetLastError(), 0u);
  EXPECT_TRUE(DeleteFileW(std::filesystem::path(WinPath("target")).wstring().c_str()));
  EXPECT_FALSE(std::filesystem::exists(Path("target")));
  EXPECT_FALSE(DeleteFileA(WinPath("target").c_str()));
  EXPECT_EQ(GetLastError(), 2u);
  EXPECT_FALSE(DeleteFileA(""));

  // Nothing of the temporary copies is left behind.
  for (const auto& entry : std::filesystem::directory_iterator(Root()))
    EXPECT_EQ(entry.path().filename().string().find(".tmp"), std::string::npos) << entry.path();
}

// A plain rename cannot cross file systems, so the move has to copy the data and remove the
// source. The test checks both halves as well as the refusal to replace an existing file.
TEST_F(FileSystemTest, MoveAcrossFileSystems) {
  // /dev/shm is a separate memory file system on most hosts; where it is not, there is nothing to test.
  std::filesystem::path other = std::filesystem::path("/dev/shm") / Root().filename();
  // Differing device numbers show that the two folders really lie on separate file systems.
  struct stat a, b;
  if (::stat("/dev/shm", &b) != 0 || ::stat(Root().c_str(), &a) != 0 || a.st_dev == b.st_dev)
    GTEST_SKIP() << "no second file system";
  std::filesystem::create_directories(other);
  Write("src", "across");
  std::string target = (other / "moved").string();
  TestSupport::WriteFile(other / "taken", "keep");
  EXPECT_FALSE(MoveFileA(WinPath("src").c_str(), (other / "taken").c_str()));
  EXPECT_EQ(GetLastError(), 80u);
  EXPECT_TRUE(MoveFileA(WinPath("src").c_str(), target.c_str()));
  EXPECT_FALSE(std::filesystem::exists(Path("src")));
  EXPECT_EQ(TestSupport::ReadFile(target), "across");
  // Two entries, "taken" and "moved": a temporary copy left behind would make three.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(other), std::filesystem::directory_iterator()),
            2);
  // This folder lies outside the fixture's own, so the test has to remove it itself.
  std::filesystem::remove_all(other);
}

TEST_F(FileSystemTest, Folders) {
  EXPECT_TRUE(CreateDirectoryA(WinPath("a").c_str(), nullptr));
  // One level is created per call; the missing parent x gives error 3.
  EXPECT_FALSE(CreateDirectoryA(WinPath("x\\y").c_str(), nullptr));
  EXPECT_EQ(GetLastError(), 3u);
  EXPECT_EQ(_mkdir(WinPath("a\\b").c_str()), 0);
  EXPECT_EQ(_mkdir(WinPath("a\\b").c_str()), -1);
  // The folder still holds b, so it can be removed only after b is.
  EXPECT_FALSE(RemoveDirectoryA(WinPath("a").c_str()));  // not empty
  EXPECT_TRUE(RemoveDirectoryA(WinPath("a\\b").c_str()));
  Write("f", "");
  EXPECT_FALSE(RemoveDirectoryA(WinPath("f").c_str()));
  EXPECT_EQ(GetLastError(), 267u);
}

// Changes the working folder, which belongs to the whole process, and compares several ways of
// naming paths inside it. The old folder is saved first and put back at the end.
TEST_F(FileSystemTest, CurrentFolderAndNames) {
  char saved[4096];
  ASSERT_NE(getcwd(saved, sizeof saved), nullptr);
  ASSERT_TRUE(SetCurrentDirectoryA(WinPath("").c_str()));
  // The current folder is reported with a lower-case drive letter, while full paths start with an
  // upper-case one. That is why the expectations below swap the first character.
  std::string expect = "c:" + Path("");
  expect.pop_back();
  for (char& c : expect)
    if (c == '/') c = '\\';

  char small[4] = "abc";
  SetLastError(0);
  DWORD need = GetCurrentDirectoryA(sizeof small, small);
  EXPECT_EQ(need, expect.size() + 1);
  EXPECT_EQ(GetLastError(), 24u);
  // Too small a buffer is emptied here, not left alone, and the result is the size needed with the
  // terminator.
  EXPECT_STREQ(small, "");
  std::vector<char> buf(need);
  EXPECT_EQ(GetCurrentDirectoryA(need, buf.data()), expect.size());
  EXPECT_EQ(std::string(buf.data()), expect);
  wchar_t wide[MAX_PATH];
  EXPECT_EQ(GetCurrentDirectoryW(MAX_PATH, wide), expect.size());
  EXPECT_EQ(std::wstring(wide), std::wstring(expect.begin(), expect.end()));
  // With a null buffer the function allocates the text itself, and the caller has to free it.
  char* cwd = _getcwd(nullptr, 0);
  ASSERT_NE(cwd, nullptr);
  EXPECT_EQ(std::string(cwd), expect);
  std::free(cwd);

  char full[MAX_PATH];
  char* filePart = nullptr;
  std::string fullExpect = "C" + expect.substr(1) + "\\sub\\f.txt";
  // The x\.. pair cancels out, and the file part points into the output buffer at the last
  // component.
  EXPECT_EQ(GetFullPathNameA("sub\\x\\..\\f.txt", MAX_PATH, full, &filePart), fullExpect.size());
  EXPECT_EQ(std::string(full), fullExpect);
  EXPECT_STREQ(filePart, "f.txt");
  // Size 5 cannot hold the path, so the answer is the room needed, one more than the length
  // returned on success.
  EXPECT_EQ(GetFullPathNameA("sub\\f.txt", 5, full, &filePart), fullExpect.size() + 1);
  EXPECT_EQ(GetFullPathNameA("D:\\a\\.\\b", MAX_PATH, full, nullptr), 6u);
  EXPECT_STREQ(full, "D:\\a\\b");
  EXPECT_EQ(GetFullPathNameA("", MAX_PATH, full, nullptr), 0u);
  EXPECT_EQ(GetLastError(), 1921u);

  // The wide forms: the same text in wide characters, nothing written when it does not fit.
  wchar_t* wideCwd = _wgetcwd(nullptr, 0);
  ASSERT_NE(wideCwd, nullptr);
  EXPECT_EQ(std::wstring(wideCwd), std::wstring(expect.begin(), expect.end()));
  std::free(wideCwd);
  wchar_t tiny[2] = L"x";
  errno = 0;
  EXPECT_EQ(_wgetcwd(tiny, 2), nullptr);
  EXPECT_EQ(errno, ERANGE);
  EXPECT_STREQ(tiny, L"x");
  wchar_t wideFull[MAX_PATH];
  wchar_t* wideFilePart = nullptr;
  // Drops the 5 characters of "f.txt" and puts the accented name in their place; the length stays
  // the same because é is one wide character.
  const std::wstring wideExpect = std::wstring(fullExpect.begin(), fullExpect.end() - 5) + L"f\u00E9.txt";
  EXPECT_EQ(GetFullPathNameW(L"sub\\x\\..\\f\u00E9.txt", MAX_PATH, wideFull, &wideFilePart),
            wideExpect.size());
  EXPECT_EQ(std::wstring(wideFull), wideExpect);
  EXPECT_STREQ(wideFilePart, L"f\u00E9.txt");
  // Cleared so that the check below can tell whether the failing call stored a pointer.
  wideFilePart = nullptr;
  EXPECT_EQ(GetFullPathNameW(L"sub\\f\u00E9.txt", 5, wideFull, &wideFilePart), wideExpect.size() + 1);
  EXPECT_EQ(wideFilePart, nullptr);

  Write("tool.exe", "");
  char found[MAX_PATH];
  // "\tool.exe" adds 9 characters to the folder. With no search path given, the file is found in
  // the current folder.
  EXPECT_EQ(SearchPathA(nullptr, "tool", ".exe", MAX_PATH, found, nullptr), expect.size() + 9);
  EXPECT_EQ(std::string(found), "C" + expect.substr(1) + "\\tool.exe");
  EXPECT_EQ(SearchPathA(nullptr, "absent-tool", nullptr, MAX_PATH, found, nullptr), 0u);
  EXPECT_EQ(GetLastError(), 2u);

  // Later tests in the same process would otherwise start in a temporary folder.
  ASSERT_EQ(chdir(saved), 0);
}

TEST_F(FileSystemTest, TempPathAndSpecialFolders) {
  TestSupport::ScopedEnv env("TMPDIR", Path(""));
  char temp[MAX_PATH];
  DWORD len = GetTempPathA(MAX_PATH, temp);
  std::string expect = WinPath("");
  expect.pop_back();
  EXPECT_EQ(std::string(temp), expect);
  EXPECT_EQ(len, expect.size());
  // Three characters are too few, so the result is the length plus one for the terminator.
  EXPECT_EQ(GetTempPathA(3, temp), expect.size() + 1);
  wchar_t wideTemp[MAX_PATH];
  EXPECT_EQ(GetTempPathW(MAX_PATH, wideTemp), expect.size());
  EXPECT_EQ(std::wstring(wideTemp), std::wstring(expect.begin(), expect.end()));
  EXPECT_EQ(GetTempPathW(3, wideTemp), expect.size() + 1);
  env.Restore();

  std::string prefs = Path("prefs/deep");
  env.Set("XDG_CONFIG_HOME", prefs);
  char out[MAX_PATH] = "unchanged";
  // The folder does not exist yet and creation was not requested, so the call answers 2 and leaves
  // the buffer alone. With CSIDL_FLAG_CREATE added, the same request creates both levels and
  // succeeds.
  EXPECT_EQ(SHGetFolderPathA(nullptr, 28, nullptr, 0, out), 2);
  EXPECT_STREQ(out, "unchanged");
  EXPECT_EQ(SHGetFolderPathA(nullptr, 28 | CSIDL_FLAG_CREATE, nullptr, 0, out), 0);
  EXPECT_EQ(std::string(out), prefs);
  EXPECT_TRUE(std::filesystem::is_directory(prefs));
  env.Restore();

  char module[MAX_PATH];
  DWORD n = GetModuleFileNameA(nullptr, module, MAX_PATH);
  ASSERT_GT(n, 0u);
  // The module path comes back with backslashes but without a drive letter.
  EXPECT_EQ(module[0], '\\');
  char cut[8];
  // A cut path reports the full buffer size, 8, of which 7 are characters and one is the
  // terminator.
  EXPECT_EQ(GetModuleFileNameA(nullptr, cut, sizeof cut), sizeof cut);
  EXPECT_EQ(std::strlen(cut), sizeof cut - 1);
  EXPECT_EQ(GetLastError(), 122u);

  DWORD spc = 0, bps = 0, freeC = 0, total = 0;
  EXPECT_TRUE(GetDiskFreeSpaceA(WinPath("").c_str(), &spc, &bps, &freeC, &total));
  EXPECT_EQ(spc, 1u);
  EXPECT_GT(total, 0u);
  char drives[4096];
  DWORD used = GetLogicalDriveStringsA(sizeof drives, drives);
  ASSERT_GT(used, 0u);
  ASSERT_LT(used, sizeof drives);
  EXPECT_EQ(drives[0], '/');
  // The list is a run of terminated strings closed by one more terminator. The result counts each
  // string's own terminator but not the closing one, hence the zeros at both used - 1 and used.
  EXPECT_EQ(drives[used - 1], '\0');
  EXPECT_EQ(drives[used], '\0');
  // A buffer of 2 is too small, so the answer is the room needed: the text, its terminator and the
  // closing one.
  EXPECT_EQ(GetLogicalDriveStringsA(2, drives), std::strlen(drives) + 2);
}

TEST_F(FileSystemTest, SearchListsMatchesInOrder) {
  Write("a.txt", "1");
  Write("b.dat", "22");
  Write("c", "333");
  Write(".x", "");
  WIN32_FIND_DATAA data;
  HANDLE h = FindFirstFileA((WinPath("") + "*.*").c_str(), &data);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  std::vector<std::string> names{data.cFileName};
  EXPECT_EQ(data.nFileSizeLow, 1u);
  while (FindNextFileA(h, &data)) names.emplace_back(data.cFileName);
  // The pattern *.* also matches "c", which has no dot, while the dot file .x is left out. The
  // names come in sorted order.
  EXPECT_EQ(names, (std::vector<std::string>{"a.txt", "b.dat", "c"}));
  // Once exhausted, the search keeps answering FALSE, and the handle must still be closed.
  EXPECT_FALSE(FindNextFileA(h, &data));
  EXPECT_TRUE(FindClose(h));
  EXPECT_FALSE(FindNextFileA(INVALID_HANDLE_VALUE, &data));
  EXPECT_EQ(GetLastError(), 6u);

  WIN32_FIND_DATAW wdata;
  h = FindFirstFileW(std::filesystem::path(WinPath("b.*")).wstring().c_str(), &wdata);
  ASSERT_NE(h, INVALID_HANDLE_VALUE);
  EXPECT_EQ(std::wstring(wdata.cFileName), L"b.dat");
  EXPECT_FALSE(FindNextFileW(INVALID_HANDLE_VALUE, &wdata));
  FindClose(h);

  std::filesystem::create_directory(Path("hid"));
  Write("hid/.x", "");
  SetLastError(0);
  // A folder holding nothing but a dot file counts as having no match, which gives no handle and
  // error 1631.
  EXPECT_EQ(FindFirstFileA(WinPath("hid\\*").c_str(), &data), INVALID_HANDLE_VALUE);
  EXPECT_EQ(GetLastError(), 1631u);

  _finddata_t fd;
  intptr_t fh = _findfirst((Path("") + "*.*").c_str(), &fd);
  ASSERT_NE(fh, -1);
  // Here the name carries the folder it was searched in, unlike cFileName above, which is the bare
  // file name.
  EXPECT_EQ(std::string(fd.name), Path("a.txt"));
  int more = 0;
  while (_findnext(fh, &fd) == 0) ++more;
  EXPECT_EQ(more, 3);  // b.dat, c, hid
  EXPECT_EQ(_findclose(fh), 0);
}

}  // namespace
