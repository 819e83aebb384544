// The upgrade mover: what it registers, the move road and the copy road that keeps what is already there.
#include "Support/FileContents.h"
#include "Support/ScopedTempFolder.h"
#include "Support/WindowsPath.h"

#include "FaynAppFramework/Foundation/FilePaths.h"
#include "FaynAppFramework/Shell/VistaUpgradeFileMover.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

bool SeparateUserData() { return true; }
bool SharedUserData() { return false; }

class UpgradeFileMoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    mOldDir = fs::current_path();
    fs::create_directories(Old());
    fs::create_directories(New());
    fs::current_path(Old());
    mOldAppData = Fayn::gAppDataFolder;
    // In the platform's form, as the folder is set on systems that have one.
    Fayn::gAppDataFolder = TestSupport::WindowsPathOf(New().string()) + "\\";
  }
  void TearDown() override {
    Fayn::gAppDataFolder = mOldAppData;
    fs::current_path(mOldDir);
  }
  fs::path Old() const { return mFolder.Path() / "program"; }
  fs::path New() const { return mFolder.Path() / "appdata"; }
  void MakeUsers() const {
    TestSupport::WriteFile(Old() / "users" / "users.dat", "old list");
    TestSupport::WriteFile(Old() / "users" / "user1.dat", "old profile");
    TestSupport::WriteFile(Old() / "users" / "saves" / "adv_in_game1.sav", "save");
  }

  TestSupport::ScopedTempFolder mFolder{"mover"};
  fs::path mOldDir;
  std::string mOldAppData;
};

TEST_F(UpgradeFileMoverTest, NothingIsRegisteredWhereUserDataIsNotKeptApart) {
  MakeUsers();
  Fayn::VistaUpgradeFileMover aMover(&SharedUserData);
  aMover.AddPath("users");
  EXPECT_TRUE(aMover.mFileDataList.empty());
  aMover.MoveFiles();
  EXPECT_TRUE(fs::exists(Old() / "users" / "users.dat"));
  // The default check is this host's: data is never kept apart here.
  Fayn::VistaUpgradeFileMover aDefault;
  aDefault.AddPath("users");
  EXPECT_TRUE(aDefault.mFileDataList.empty());
}

TEST_F(UpgradeFileMoverTest, OnlyPathsThatExistAndAreNotYetMovedAreRegisteredInOrder) {
  MakeUsers();
  TestSupport::WriteFile(Old() / "hs.dat", "scores");
  TestSupport::WriteFile(Old() / "done.dat", "old");
  TestSupport::WriteFile(New() / "done.dat", "upgraded earlier");
  Fayn::VistaUpgradeFileMover aMover(&SeparateUserData);
  for (const char* aPath : {"users", "missing", "done.dat", "hs.dat"}) aMover.AddPath(aPath);
  ASSERT_EQ(aMover.mFileDataList.size(), 2u);
  EXPECT_EQ(aMover.mFileDataList.front().mNewPath, Fayn::gAppDataFolder + "users");
  EXPECT_EQ(aMover.mFileDataList.back().mNewPath, Fayn::gAppDataFolder + "hs.dat");
  aMover.MoveFiles();
  EXPECT_EQ(TestSupport::ReadFile(New() / "users" / "saves" / "adv_in_game1.sav"), "save");
  EXPECT_EQ(TestSupport::ReadFile(New() / "hs.dat"), "scores");
  EXPECT_FALSE(fs::exists(Old() / "users"));
  EXPECT_EQ(TestSupport::ReadFile(New() / "done.dat"), "upgraded earlier");
}

TEST_F(UpgradeFileMoverTest, AFolderThatCannotBeMovedIsCopiedKeepingWhatIsThere) {
  MakeUsers();
  Fayn::VistaUpgradeFileMover aMover(&SeparateUserData);
  aMover.AddPath("users");
  ASSERT_EQ(aMover.mFileDataList.size(), 1u);
  // Something appeared at the destination since: the move is refused and the tree is copied.
  TestSupport::WriteFile(New() / "users" / "users.dat", "new list");
  // A link back up the tree is not followed.
  fs::create_directory_symlink(Old(), Old() / "users" / "loop");
  aMover.MoveFiles();
  EXPECT_EQ(TestSupport::ReadFile(New() / "users" / "users.dat"), "new list");
  EXPECT_EQ(TestSupport::ReadFile(New() / "users" / "user1.dat"), "old profile");
  EXPECT_EQ(TestSupport::ReadFile(New() / "users" / "saves" / "adv_in_game1.sav"), "save");
  EXPECT_FALSE(fs::exists(New() / "users" / "loop"));
  EXPECT_TRUE(fs::exists(Old() / "users" / "user1.dat"));
}

}  // namespace
