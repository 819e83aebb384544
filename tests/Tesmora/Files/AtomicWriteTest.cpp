#include "Files/AtomicWrite.h"
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

class AtomicWriteTest : public ::testing::Test {
 protected:
  TestSupport::ScopedTempFolder mTemp{"atomic"};
  const fs::path& mDir = mTemp.Path();
};

}  // namespace

TEST_F(AtomicWriteTest, ReplacesContentsAndLeavesNoTemporaryFile) {
  fs::path target = mDir / "prefs.dat";
  ASSERT_TRUE(Halvorn::WriteFileAtomically(target.string(), "old contents", 12));
  ASSERT_TRUE(Halvorn::WriteFileAtomically(target.string(), "new", 3));
  EXPECT_EQ(TestSupport::ReadFile(target), "new");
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

TEST_F(AtomicWriteTest, CopyKeepsContentsAndPermissionsAndRefusesWhatItMustNotReplace) {
  const fs::path source = mDir / "source.dat";
  const std::string contents(200000, 'z');  // more than one read chunk
  ASSERT_TRUE(Halvorn::WriteFileAtomically(source.string(), contents.data(), contents.size()));
  EXPECT_EQ(fs::status(source).permissions(), fs::perms(0644));
  fs::permissions(source, fs::perms(0640));

  const fs::path copy = mDir / "copy.dat";
  ASSERT_TRUE(Halvorn::CopyFileAtomically(source.string(), copy.string(), false));
  EXPECT_EQ(TestSupport::ReadFile(copy), contents);
  EXPECT_EQ(fs::status(copy).permissions(), fs::perms(0640));

  // Without overwrite an existing target stays as it was; with it the target is replaced.
  ASSERT_TRUE(Halvorn::WriteFileAtomically(copy.string(), "keep", 4));
  errno = 0;
  EXPECT_FALSE(Halvorn::CopyFileAtomically(source.string(), copy.string(), false));
  EXPECT_EQ(errno, EEXIST);
  EXPECT_EQ(TestSupport::ReadFile(copy), "keep");
  EXPECT_TRUE(Halvorn::CopyFileAtomically(source.string(), copy.string(), true));
  EXPECT_EQ(TestSupport::ReadFile(copy), contents);

  // A folder or a missing file is no source.
  errno = 0;
  EXPECT_FALSE(Halvorn::CopyFileAtomically(mDir.string(), (mDir / "folder-copy").string(), true));
  EXPECT_EQ(errno, EISDIR);
  errno = 0;
  EXPECT_FALSE(Halvorn::CopyFileAtomically((mDir / "missing").string(), (mDir / "other").string(), true));
  EXPECT_EQ(errno, ENOENT);
  // Nothing but the source and the copy remains: no temporary file from any of the attempts.
  EXPECT_EQ(std::distance(fs::directory_iterator(mDir), fs::directory_iterator()), 2);
}
