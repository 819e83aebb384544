/*
 * Tests path splitting and joining, file and folder helpers, application folders and system
 * descriptions. Path functions come in narrow and wide forms, which are checked against each other
 * where both exist. The file tests work in a temporary folder, and the folder tests set the
 * environment variable that chooses the per-user location. Several expectations hold only off
 * Windows, where its queries return empty or false and paths are still given in its style.
 */
#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Foundation/SystemInfo.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

TEST(FilePathsTest, SplittingAndSlashes) {
  // Either kind of slash separates, and the last one in the path decides. The true flag keeps that
  // slash in the result.
  EXPECT_EQ(Fayn::GetFileDir("a/b\\c.txt"), "a/b");
  EXPECT_EQ(Fayn::GetFileDir("a/b\\c.txt", true), "a/b\\");
  EXPECT_EQ(Fayn::GetFileDir("c.txt"), "");
  EXPECT_EQ(Fayn::GetFileDir(std::wstring(L"a\\b/c")), L"a\\b");
  // Only the last extension is dropped, and a dot in a folder name does not count as one.
  EXPECT_EQ(Fayn::GetFileName("dir/x.tar.gz", true), "x.tar");
  EXPECT_EQ(Fayn::GetFileName("dir.old/readme", true), "readme");
  EXPECT_EQ(Fayn::GetFileName(std::wstring(L"d\\f.txt")), L"f.txt");
  EXPECT_EQ(Fayn::AddTrailingSlash(""), "");
  EXPECT_EQ(Fayn::AddTrailingSlash("a\\"), "a\\");
  EXPECT_EQ(Fayn::AddTrailingSlash("a", true), "a\\");
  EXPECT_EQ(Fayn::AddTrailingSlash(std::wstring(L"a")), L"a/");
  // One slash is removed per call, so a doubled slash leaves one behind.
  EXPECT_EQ(Fayn::RemoveTrailingSlash("a//"), "a/");
  EXPECT_EQ(Fayn::RemoveTrailingSlash(std::wstring(L"a")), L"a");
}

// Only leading steps are resolved: "../x/y" climbs out of "/p/q/", while the inner ".." of
// "./a/../b" stays. Climbing stops at the root, a base of ".." gains another "..", and a backslash
// in the relative path turns every slash of the result into one.
TEST(FilePathsTest, PathFrom) {
  struct Case {
    const char* rel;
    const char* dir;
    const char* out;
  } cases[] = {
      {"../x/y", "/p/q/", "/p/x/y"},   {"./a/../b", "/p", "/p/a/../b"},
      {"/abs/f", "/p/q", "/abs/f"},    {"x", "C:\\dir", "C:\\dir\\x"},
      {"D:\\f", "C:\\dir", "D:\\f"},   {"a/b", "", "a/b"},
      {"../../x", "..", "../../../x"}, {"../x", "/", "/x"},
      {"a\\b", "/p", "\\p\\a\\b"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fayn::GetPathFrom(c.rel, c.dir), c.out) << c.rel << " against " << c.dir;
    std::string rel(c.rel), dir(c.dir), out(c.out);
    // Widening character by character works because the cases are plain ASCII.
    EXPECT_EQ(Fayn::GetPathFrom(std::wstring(rel.begin(), rel.end()), std::wstring(dir.begin(), dir.end())),
              std::wstring(out.begin(), out.end()));
  }
}

class FileHelpersTest : public TempFolderTest {
 protected:
  const fs::path& mRoot = Root();
};

TEST_F(FileHelpersTest, FoldersExistenceAndDates) {
  std::string dir = (mRoot / "one").string();
  EXPECT_EQ(Fayn::MkDir(dir), 0);
  // Fails because the parent x is missing; the wide form below creates the whole chain.
  EXPECT_EQ(Fayn::MkDir((mRoot / "x/y").string()), -1);  // the narrow form makes one folder only
  std::wstring deep = (mRoot / "a/b/c").wstring();
  EXPECT_EQ(Fayn::MkDir(deep), 0);
  EXPECT_TRUE(fs::is_directory(mRoot / "a/b/c"));

  bool isFolder = false;
  EXPECT_TRUE(Fayn::FileExists(dir, &isFolder));
  EXPECT_TRUE(isFolder);
  TestSupport::WriteFile(mRoot / "f.txt", "x");
  EXPECT_TRUE(Fayn::FileExists((mRoot / "f.txt").wstring(), &isFolder));
  EXPECT_FALSE(isFolder);
  EXPECT_FALSE(Fayn::FileExists((mRoot / "none").string()));

  EXPECT_EQ(Fayn::GetFileDate((mRoot / "none").string()), 0u);
  // The second entry is the modification time, the one GetFileDate reports, so only that is moved
  // below.
  struct timespec times[2] = {{1000000000, 0}, {1000000000, 0}};
  ASSERT_EQ(utimensat(AT_FDCWD, (mRoot / "f.txt").c_str(), times, 0), 0);
  uint32_t first = Fayn::GetFileDate((mRoot / "f.txt").string());
  times[1].tv_sec += 3600;
  ASSERT_EQ(utimensat(AT_FDCWD, (mRoot / "f.txt").c_str(), times, 0), 0);
  EXPECT_EQ(Fayn::GetFileDate((mRoot / "f.txt").wstring()), first + 3600);
  // The absolute date gets ten minutes of slack, while the one-hour difference above must be
  // exact.
  EXPECT_NEAR(double(first), 1000000000.0, 600.0);
}

TEST_F(FileHelpersTest, DeltreeRemovesTheTreeButNotWhatLinksPointAt) {
  fs::create_directories(mRoot / "tree/empty");
  fs::create_directories(mRoot / "tree/sub");
  TestSupport::WriteFile(mRoot / "tree/file", "x");
  TestSupport::WriteFile(mRoot / "tree/sub/.hidden", "x");
  fs::create_directories(mRoot / "outside");
  TestSupport::WriteFile(mRoot / "outside/keep", "x");
  // A link inside the tree has to be removed as a link; following it would delete outside/keep.
  fs::create_directory_symlink(mRoot / "outside", mRoot / "tree/link");

  EXPECT_TRUE(Fayn::Deltree((mRoot / "tree").string()));
  EXPECT_FALSE(fs::exists(mRoot / "tree"));
  EXPECT_TRUE(fs::exists(mRoot / "outside/keep"));
  // The root folder is refused outright, and a missing folder also reports failure.
  EXPECT_FALSE(Fayn::Deltree("/"));
  EXPECT_FALSE(Fayn::Deltree((mRoot / "missing").string()));
}

TEST(FilePathsTest, FoldersOfTheApplication) {
  TestSupport::ScopedEnv env("XDG_DATA_HOME", "/tmp/fayn-user-folder");
  EXPECT_EQ(Fayn::GetMacPreferenceFolder(), "/tmp/fayn-user-folder/Tavrin/Pellacord/");
  EXPECT_EQ(Fayn::gAppMacPrefFolder, "/tmp/fayn-user-folder/Tavrin/Pellacord/");
  // Ends the override before the checks that do not depend on it.
  env.Restore();

  Fayn::SetAppDataFolder("C:\\data");  // only on Windows Vista
  EXPECT_EQ(Fayn::GetAppDataFolder(), "");
  EXPECT_FALSE(Fayn::AllowAllAccess("x"));

  std::string cur = Fayn::GetCurDir();
  ASSERT_GE(cur.size(), 3u);
  EXPECT_EQ(cur.substr(0, 3), "c:\\");
  EXPECT_EQ(Fayn::GetFullPath("x"), cur + "\\x");
  char exe[4096];
  // readlink adds no terminating zero, so the string below is built from the returned length.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  ASSERT_GT(n, 0);
  std::string expect = fs::path(std::string(exe, size_t(n))).parent_path().string() + "/data/f";
  for (char& c : expect)
    if (c == '/') c = '\\';
  EXPECT_EQ(Fayn::GetAppFullPath("data/f"), expect);
}

TEST(SystemInfoTest, WindowsQueriesAreEmptyHere) {
  EXPECT_FALSE(Fayn::CheckFor98Mill());
  EXPECT_FALSE(Fayn::CheckForVista());
  EXPECT_EQ(Fayn::GetOSVersionString(), "");
  // Asked twice, so that a repeated call is shown to give the same answer as the first.
  EXPECT_EQ(Fayn::GetOSVersionString(), "");
  // The processor lines come from the preferences store, which lives in the per-user folder.
  {
    TestSupport::ScopedEnv env("XDG_DATA_HOME", TestSupport::MakeProcessTempFolder("sysinfo"));
    // The old entry shows that the list is cleared even when there is nothing to add.
    std::vector<std::string> list{"stale"};
    Fayn::GetProcessorInfoStrings(list);
    EXPECT_TRUE(list.empty());
  }

  // For platform 1 the build is the low 16 bits: 0x0A0A0708 gives 0x0708 = 1800. The final text
  // follows a space that remains even when it is empty, as the next case shows.
  EXPECT_EQ(Fayn::FormatOSVersion(1, 4, 10, 0x0A0A0708, "A"), "Windows 98 Build 1800 A");
  EXPECT_EQ(Fayn::FormatOSVersion(1, 3, 1, 5, ""), "Unknown Windows 3.1 Build 5 ");
  EXPECT_EQ(Fayn::FormatOSVersion(2, 5, 1, 2600, "Service Pack 2"), "Windows XP Build 2600 Service Pack 2");
  EXPECT_EQ(Fayn::FormatOSVersion(2, 6, 1, 7600, ""), "Unknown WinNT 6.1 Build 7600 ");
  EXPECT_EQ(Fayn::FormatOSVersion(3, 1, 0, 1, "x"), "Unknown Platform3 1.0 Build 1 x");
}

}  // namespace
