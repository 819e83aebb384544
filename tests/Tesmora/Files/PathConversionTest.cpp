#include "Files/PathConversion.h"
#include "Files/ShellPath.h"
#include "System/LastError.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <unistd.h>

namespace {

TEST(PathConversionTest, WindowsToPosix) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\Games\\save.dat", "/Games/save.dat"},
      {"D:\\Games\\save.dat", "/Games/save.dat"},
      {"c:/Games/save.dat", "/Games/save.dat"},
      {"C:\\", "/"},
      {"/already/posix\\kept", "/already/posix\\kept"},
      {"x\\foo", "x/foo"},  // a one-letter first folder stays relative
      {"images\\ball.png", "images/ball.png"},
      {"\\rooted\\file", "/rooted/file"},
  };
  for (const Case& c : cases) {
    char out[MAX_PATH];
    EXPECT_TRUE(Halvorn::ConvertWindowsToPosixPath(c.in, out)) << c.in;
    EXPECT_STREQ(out, c.out) << c.in;
  }
}

TEST(PathConversionTest, FailuresAndCurrentFolder) {
  char out[MAX_PATH] = "junk";
  EXPECT_FALSE(Halvorn::ConvertWindowsToPosixPath("", out));
  EXPECT_STREQ(out, "");
  std::string tooLong = "C:\\" + std::string(300, 'a');
  EXPECT_FALSE(Halvorn::ConvertWindowsToPosixPath(tooLong.c_str(), out));
  EXPECT_STREQ(out, "");

  char cwd[MAX_PATH];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_TRUE(Halvorn::ConvertWindowsToPosixPath(".", out));
  EXPECT_STREQ(out, cwd);
}

TEST(PathConversionTest, PosixToWindowsAndHelpers) {
  char out[MAX_PATH];
  ASSERT_TRUE(Halvorn::ConvertPosixToWindowsPath("/", out, 'C'));
  EXPECT_STREQ(out, "C:\\");
  ASSERT_TRUE(Halvorn::ConvertPosixToWindowsPath("/tmp/a b", out, 'c'));
  EXPECT_STREQ(out, "c:\\tmp\\a b");

  EXPECT_EQ(Halvorn::GetDriveLetter("D:\\x"), 'D');
  EXPECT_EQ(Halvorn::GetDriveLetter("\\x"), 'C');

  char path[MAX_PATH] = "/a/b/c";
  char* cut = Halvorn::GetParentDirectory(path);
  EXPECT_STREQ(path, "/a/b");
  EXPECT_EQ(cut, path + 4);
  char plain[MAX_PATH] = "name";
  EXPECT_EQ(Halvorn::GetParentDirectory(plain), nullptr);
  EXPECT_STREQ(plain, "name");

  char base[MAX_PATH] = "/a";
  EXPECT_EQ(Halvorn::AppendComponents(base, "f", "txt"), 8u);
  EXPECT_STREQ(base, "/a/f.txt");

  char dir[MAX_PATH];
  ASSERT_TRUE(Halvorn::GetDirectory(u"/a/\u00e9/f", dir));
  EXPECT_STREQ(dir, "/a/\xc3\xa9");
  char16_t name[16];
  Halvorn::GetFilename(u"/a/b/f.txt", name);
  EXPECT_EQ(std::u16string(name), u"f.txt");
}

TEST(PathConversionTest, RelativePath) {
  struct Case {
    const char* from;
    const char* to;
    bool folder;
    const char* out;
  } cases[] = {
      {"a\\b", "a\\c\\f.txt", true, "..\\c\\f.txt"},
      {"a\\b.txt", "a\\c\\f.txt", false, "c\\f.txt"},
      {"A\\B\\x", "a\\b\\y\\z", false, "y\\z"},
      {"a\\b\\c\\d", "a\\e", false, "..\\..\\e"},
  };
  for (const Case& c : cases) {
    char out[MAX_PATH] = "";
    Halvorn::GetRelativePath(c.from, c.to, out, c.folder);
    EXPECT_STREQ(out, c.out) << c.from << " -> " << c.to;
  }
  char appended[MAX_PATH] = "pre\\";
  ASSERT_TRUE(PathRelativePathToA(appended, "a\\b", 16, "a\\c", 0));
  EXPECT_STREQ(appended, "pre\\..\\c");
  EXPECT_FALSE(PathRelativePathToA(appended, "", 16, "a", 0));
}

TEST(ShellPathTest, Canonicalize) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"C:\\a\\.\\b", "C:\\a\\b"},
      {"C:\\a\\b\\..\\c", "C:\\a\\c"},
      {"C:\\a\\..\\..\\b", "C:\\b"},
      {"a\\..\\b", "\\b"},
      {"C:", "C:\\"},
      {"C:\\a..\\...\\b.", "C:\\a..\\...\\b."},
      {"\\\\srv\\..\\x", "\\\\x"},
      {".\\a", "a"},
      {"", "\\"},
  };
  for (const Case& c : cases) {
    char out[MAX_PATH];
    EXPECT_TRUE(PathCanonicalizeA(out, c.in)) << c.in;
    EXPECT_STREQ(out, c.out) << c.in;
  }
  char out[MAX_PATH] = "x";
  SetLastError(0);
  EXPECT_FALSE(PathCanonicalizeA(out, nullptr));
  EXPECT_EQ(GetLastError(), 87u);
  EXPECT_STREQ(out, "");
}

TEST(ShellPathTest, AppendAddRemove) {
  char path[MAX_PATH] = "C:\\a";
  ASSERT_TRUE(PathAppendA(path, "\\b\\..\\c"));
  EXPECT_STREQ(path, "C:\\a\\c");
  EXPECT_FALSE(PathAppendA(path, ""));

  char slash[MAX_PATH] = "a\\";
  EXPECT_EQ(PathAddBackslashA(slash), slash + 2);
  EXPECT_STREQ(slash, "a\\");
  char plain[MAX_PATH] = "a";
  EXPECT_EQ(PathAddBackslashA(plain), plain + 2);
  EXPECT_STREQ(plain, "a\\");
  char full[MAX_PATH];
  std::memset(full, 'x', MAX_PATH - 1);
  full[MAX_PATH - 1] = '\0';
  EXPECT_EQ(PathAddBackslashA(full), nullptr);
  EXPECT_EQ(PathAddBackslashA(nullptr), nullptr);

  char root[MAX_PATH] = "C:\\name";
  EXPECT_FALSE(PathRemoveFileSpecA(root));
  EXPECT_STREQ(root, "C:\\name");
  char deep[MAX_PATH] = "C:\\a\\name";
  EXPECT_TRUE(PathRemoveFileSpecA(deep));
  EXPECT_STREQ(deep, "C:\\a");
}

TEST(ShellPathTest, DirectoryAndRelativeTests) {
  EXPECT_TRUE(PathIsDirectory("C:\\tmp"));
  EXPECT_TRUE(PathIsDirectoryW(L"C:\\tmp"));
  EXPECT_FALSE(PathIsDirectory("C:\\no\\such\\folder-here"));
  EXPECT_FALSE(PathIsRelative("/tmp"));
  EXPECT_TRUE(PathIsRelativeW(L"C:\\no\\such\\folder-here"));
}

}  // namespace
