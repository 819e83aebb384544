/*
 * Compares path splitting, relative paths, tree links, oscillator steps and file queries with
 * fixed expected values. The first tests need no files. The later ones share a fixture that points
 * the data folder at a temporary root and stamps chosen modification times, so that a listing
 * sorted by year is repeatable.
 */
#include "BorlLib/Oscillator.h"
#include "BorlLib/PathUtils.h"
#include "Module/HostGlue.h"
#include "PakLib/PakInterface.h"
#include "Support/ScopedEnv.h"
#include "Support/TempFolderTest.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {

TEST(PathUtilsTest, Splitting) {
  EXPECT_EQ(BorlLib::StripFileName("a/b\\c.txt"), "c.txt");
  EXPECT_EQ(BorlLib::StripFileName("c.txt"), "c.txt");
  EXPECT_EQ(BorlLib::StripDirectory("a/b\\c.txt"), "a/b");
  EXPECT_EQ(BorlLib::StripDirectory("c.txt"), "c.txt");
  EXPECT_EQ(BorlLib::StripFileExtension("dir.d/file"), "dir");
  EXPECT_EQ(BorlLib::StripFileExtension("file"), "file");
  // The text after the marker folder is upper-cased, its separators become underscores and the
  // prefix goes in front. A trailing separator is dropped, and a path without the marker gives an
  // empty name.
  EXPECT_EQ(BorlLib::PathToResName("data/images/level1/ball.png", "images/", "IMAGE_"),
            "IMAGE_LEVEL1_BALL.PNG");
  EXPECT_EQ(BorlLib::PathToResName("data\\images\\sub\\", "images\\", "IMAGE_"), "IMAGE_SUB");
  EXPECT_EQ(BorlLib::PathToResName("data/sounds/x.ogg", "images/", "IMAGE_"), "");
}

TEST(PathUtilsTest, RelativePath) {
  // From a\b\c to a\d\e only a is shared, so b and c cost two steps up before d\e. Drive letters
  // match in either case; a different drive returns the target as given, with no backslash added.
  struct Case {
    const char* from;
    const char* to;
    const char* out;
  } cases[] = {
      {"a\\b\\c", "a\\d\\e", "..\\..\\d\\e\\"}, {"a", "a\\b", "b\\"},        {"C:\\x", "D:\\y", "D:\\y"},
      {"c:\\x\\", "C:\\x\\y", "y\\"},           {"a/b", "c", "..\\..\\c\\"}, {"", "a", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(BorlLib::GetRelativePath(c.from, c.to), c.out) << c.from << " -> " << c.to;
}

TEST(PathUtilsTest, BinaryTreeLinks) {
  BorlLib::TBinaryTree<std::string> root;
  auto* left = new BorlLib::TBinaryTree<std::string>;
  auto* leftLeft = new BorlLib::TBinaryTree<std::string>;
  root.SetLeft(left);
  left->SetLeft(leftLeft);
  leftLeft->SetData("deep");
  EXPECT_EQ(left->GetParent(), &root);
  EXPECT_EQ(root.GetLeftmost(), leftLeft);
  // A node without a left child yields null, not itself.
  EXPECT_EQ(leftLeft->GetLeftmost(), nullptr);
  EXPECT_EQ(root.GetLeftmost()->GetData(), "deep");
}

TEST(PathUtilsTest, OscillatorSwingsPastTheBoundItLeaves) {
  BorlLib::Oscillator osc;
  osc.Init(0, 10, false, 1);
  std::vector<float> seen;
  for (int i = 0; i < 11; ++i) {
    osc.Update();
    seen.push_back(osc.GetVal());
  }
  // The steps grow 1, 2, 3, 4 up to 10, then fall by one per update: 3, 2, 1, 0, -1, -2, -3. Hence
  // the peak of 16 and the return to 10.
  EXPECT_EQ(seen, (std::vector<float>{1, 3, 6, 10, 13, 15, 16, 16, 15, 13, 10}));
  // Heading down it clamps at the lower bound, then overshoots below it while the speed turns.
  float lowest = 10;
  bool clamped = false;
  for (int i = 0; i < 12; ++i) {
    osc.Update();
    clamped = clamped || osc.GetVal() == 0;
    lowest = std::min(lowest, osc.GetVal());
  }
  EXPECT_TRUE(clamped);
  EXPECT_LT(lowest, 0);
  osc.Init(0, 10, true, 1);
  EXPECT_EQ(osc.GetVal(), 10);
  osc.Update();
  EXPECT_EQ(osc.GetVal(), 9);
}

class BorlFilesTest : public TempFolderTest {
 protected:
  void SetUp() override {
    mEnv.Set("PELLACORD_DATA", mRoot.string());
    // Cleared after the variable changes, since a folder remembered earlier would hide the new
    // root. TearDown keeps the same order for the next test.
    Halvorn::ResetResourceFolderCache();
  }
  void TearDown() override {
    mEnv.Restore();
    Halvorn::ResetResourceFolderCache();
  }
  void Put(const std::string& inName, const std::string& inData, time_t inWhen) {
    Write(inName, inData);
    // Stamped after the write, which itself sets the modification time to now.
    struct timespec times[2] = {{inWhen, 0}, {inWhen, 0}};
    utimensat(AT_FDCWD, (mRoot / inName).c_str(), times, 0);
  }
  const fs::path& mRoot = Root();
  TestSupport::ScopedEnv mEnv;
};

TEST_F(BorlFilesTest, FileSizes) {
  Put("five", "12345", 0);
  Put("empty", "", 0);
  EXPECT_EQ(BorlLib::GetFileSizeInBytes("five"), 5);
  EXPECT_EQ(BorlLib::GetFileSizeInBytes("empty"), 0);
  EXPECT_EQ(BorlLib::GetFileSizeInBytes("missing"), -1);
  PFILE* f = p_fopen("five", "rb");
  ASSERT_NE(f, nullptr);
  // Moved off the start to show that the size query puts the position back.
  p_fseek(f, 2, SEEK_SET);
  EXPECT_EQ(BorlLib::GetFileSizeInBytes(f), 5);
  EXPECT_EQ(p_ftell(f), 2);
  p_fclose(f);
}

TEST_F(BorlFilesTest, FilesInDirectoryOrderedByYearThenName) {
  // Both times lie well inside their years, so no time zone can shift the year.
  const time_t y2001 = 1000000000, y2004 = 1090000000;
  Put("d.txt", "", y2001);
  Put("a.txt", "", y2004);
  Put("c.txt", "", y2001);
  Put("b.txt", "", y2004);
  fs::create_directory(mRoot / "sub");
  struct timespec times[2] = {{y2001, 0}, {y2001, 0}};
  utimensat(AT_FDCWD, (mRoot / "sub").c_str(), times, 0);
  EXPECT_EQ(BorlLib::GetFilesInDirectory((mRoot / "*").string()),
            (std::vector<std::string>{"c.txt", "d.txt", "sub", "a.txt", "b.txt"}));
  EXPECT_TRUE(BorlLib::GetFilesInDirectory((mRoot / "none*").string()).empty());
}

}  // namespace
