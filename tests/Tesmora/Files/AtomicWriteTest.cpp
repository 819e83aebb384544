#include "Files/AtomicWrite.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string ReadAll(const fs::path& inPath) {
  std::ifstream in(inPath, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class AtomicWriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mDir = fs::temp_directory_path() /
           ("atomic-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(mDir);
    fs::create_directories(mDir);
  }
  void TearDown() override { fs::remove_all(mDir); }
  fs::path mDir;
};

}  // namespace

TEST_F(AtomicWriteTest, ReplacesContentsAndLeavesNoTemporaryFile) {
  fs::path target = mDir / "prefs.dat";
  ASSERT_TRUE(Halvorn::WriteFileAtomically(target.string(), "old contents", 12));
  ASSERT_TRUE(Halvorn::WriteFileAtomically(target.string(), "new", 3));
  EXPECT_EQ(ReadAll(target), "new");
  EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator()), 1);
}

TEST_F(AtomicWriteTest, FailureKeepsTheOldFileAndReportsErrno) {
  fs::path target = mDir / "missing-folder" / "file.dat";
  errno = 0;
  EXPECT_FALSE(Halvorn::WriteFileAtomically(target.string(), "x", 1));
  EXPECT_EQ(errno, ENOENT);

  // A target that is a folder cannot be replaced by a file: the folder and its contents stay.
  fs::path folder = mDir / "folder";
  fs::create_directories(folder / "inside");
  EXPECT_FALSE(Halvorn::WriteFileAtomically(folder.string(), "x", 1));
  EXPECT_TRUE(fs::is_directory(folder / "inside"));
  EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator()), 1);
}
