// The shared helpers undo what they did: a helper that leaks an environment variable or a folder makes
// later tests depend on the order they run in.
#include "Support/FileContents.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

namespace {

namespace fs = std::filesystem;

// Returns a copy of the value, which a later setenv or unsetenv cannot change, and nullopt for an
// unset variable, so that unset never compares equal to any text.
std::optional<std::string> Get(const char* theName) {
  const char* aValue = std::getenv(theName);
  return aValue != nullptr ? std::optional<std::string>(aValue) : std::nullopt;
}

TEST(ScopedEnvTest, EveryChangeIsUndoneAtTheEndOfTheScope) {
  constexpr const char* kName = "PELLACORD_SUPPORT_VARIABLE";
  // Each row is one path: the state before the scope, the value the constructor sets and the value
  // Set puts over it. A null in the last two asks the helper to unset the variable.
  struct Case {
    const char* mBefore;  // null: unset
    const char* mFirst;
    const char* mSecond;
  } aCases[] = {
      {nullptr, "a", nullptr},   {nullptr, nullptr, "b"}, {"old", "a", "b"},
      {"old", nullptr, nullptr}, {"old", "", "a"},        {"", "a", nullptr},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(::testing::Message()
                 << (c.mBefore ? c.mBefore : "(unset)") << " -> " << (c.mFirst ? c.mFirst : "(unset)")
                 << " -> " << (c.mSecond ? c.mSecond : "(unset)"));
    // The starting state is made without the helper, so that the helper meets it as something that
    // was there before.
    if (c.mBefore != nullptr)
      setenv(kName, c.mBefore, 1);
    else
      unsetenv(kName);
    {
      TestSupport::ScopedEnv anEnv(kName, c.mFirst);
      EXPECT_EQ(Get(kName), c.mFirst ? std::optional<std::string>(c.mFirst) : std::nullopt);
      // A second change through the same object must not replace what it remembers: in the row
      // "old", "a", "b" the variable reads a, then b, and old again after the scope, not a.
      anEnv.Set(kName, c.mSecond);
      EXPECT_EQ(Get(kName), c.mSecond ? std::optional<std::string>(c.mSecond) : std::nullopt);
    }
    EXPECT_EQ(Get(kName), c.mBefore ? std::optional<std::string>(c.mBefore) : std::nullopt);
  }
  // The last row leaves the variable set, so it is taken away for the tests that follow.
  unsetenv(kName);
}

TEST(ScopedTempFolderTest, FreshUnderTmpdirAndRemovedEvenWhenLocked) {
  TestSupport::ScopedTempFolder aRoot("root");
  // The slash at the end is deliberate, for the parent_path check below. Declared after aRoot,
  // anEnv is destroyed first, so TMPDIR is back before the folder it names goes.
  TestSupport::ScopedEnv anEnv("TMPDIR", aRoot.Path().string() + "/");
  fs::path aKept;
  {
    // Two folders with one tag alive at once: the tag alone must not decide the name.
    TestSupport::ScopedTempFolder aFolder("tag"), anOther("tag");
    aKept = aFolder.Path();
    EXPECT_NE(aFolder.Path(), anOther.Path());
    EXPECT_EQ(aFolder.Path().parent_path(), aRoot.Path()) << "made under $TMPDIR, without a doubled slash";
    // rfind from position 0 can match only at the start, so this is a test for a prefix.
    EXPECT_EQ(aFolder.Path().filename().string().rfind("pellacord-tag-", 0), 0u);
    EXPECT_TRUE(fs::is_directory(aFolder.Path()));
    EXPECT_TRUE(fs::is_empty(aFolder.Path()));
    EXPECT_EQ(aFolder.Join("a/b"), aFolder.Path().string() + "/a/b");

    ASSERT_TRUE(TestSupport::WriteFile(aFolder.Join("locked/deeper/file"), "x"));
    // The inner folder is locked first: without search permission on the outer one, its path could
    // no longer be reached.
    fs::permissions(aFolder.Join("locked/deeper"), fs::perms::none);
    fs::permissions(aFolder.Join("locked"), fs::perms::owner_read);
  }
  EXPECT_FALSE(fs::exists(aKept));
}

TEST(ScopedTempFolderTest, AForkedChildLeavesTheFolderToItsParent) {
  auto* aFolder = new TestSupport::ScopedTempFolder("parent");
  const fs::path aPath = aFolder->Path();
  const pid_t aChild = fork();
  ASSERT_GE(aChild, 0);
  if (aChild == 0) {
    // The child's copy of the object names the same folder on disk, so this destructor must notice
    // that it runs in another process.
    delete aFolder;
    // _exit ends the child without exit handlers or flushing copied output buffers, and keeps it
    // from running the rest of the tests.
    _exit(0);
  }
  int aStatus = 0;
  // Without the wait the check below could run before the child's delete and prove nothing.
  waitpid(aChild, &aStatus, 0);
  EXPECT_TRUE(fs::is_directory(aPath));
  delete aFolder;
  EXPECT_FALSE(fs::exists(aPath));
}

TEST(FileContentsTest, WritesMakeTheFoldersAndReadBackEveryByte) {
  TestSupport::ScopedTempFolder aFolder("contents");
  // The length is given because the text holds a zero byte: 4 + 2 + 1 + 4 = 11. Built from the
  // literal alone, the string would end after six characters.
  const std::string aText("line\r\n\0tail", 11);
  ASSERT_TRUE(TestSupport::WriteFile(aFolder.Join("one/two/text"), aText));
  EXPECT_EQ(TestSupport::ReadFile(aFolder.Join("one/two/text")), aText);
  const std::vector<uint8_t> aBytes = {0, 0xFF, 0x80, 10};
  ASSERT_TRUE(TestSupport::WriteFile(aFolder.Join("bytes"), aBytes));
  EXPECT_EQ(TestSupport::ReadFileBytes(aFolder.Join("bytes")), aBytes);
  ASSERT_TRUE(TestSupport::WriteFile(aFolder.Join("bytes"), "y"));
  EXPECT_EQ(TestSupport::ReadFile(aFolder.Join("bytes")), "y") << "a write replaces the whole file";
  // Larger than a read's block; and a file whose listed size (0) is not what it holds.
  std::string aLarge(200001, '\0');
  // The letters repeat every 26 bytes, which does not divide a power-of-two block, so a block lost
  // or read twice would show.
  for (size_t i = 0; i < aLarge.size(); ++i) aLarge[i] = char('a' + i % 26);
  ASSERT_TRUE(TestSupport::WriteFile(aFolder.Join("large"), aLarge));
  EXPECT_EQ(TestSupport::ReadFile(aFolder.Join("large")), aLarge);
  EXPECT_NE(TestSupport::ReadFile("/proc/self/status").find("\nPid:"), std::string::npos);

  EXPECT_EQ(TestSupport::ReadFile(aFolder.Join("absent")), "");
  // A regular file cannot be a parent folder. WriteFile must return false and also report one
  // non-fatal failure, which this macro catches so that the test itself passes.
  EXPECT_NONFATAL_FAILURE(EXPECT_FALSE(TestSupport::WriteFile(aFolder.Join("bytes/under-a-file"), "x")),
                          "could not write");
}

}  // namespace
