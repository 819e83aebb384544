// Writing the player files: a failed write is reported and harms nothing, and a replayed demo neither
// writes nor moves any file.
#include "Corvane/App/ProfileMgr.h"
#include "PlayerFilesFixture.h"
#include "Threads/Thread.h"

namespace {

using Fayn::ProfileMgr;
using Fayn::UserProfile;

class PlayerFileWritesTest : public PlayerFilesTest {};

TEST_F(PlayerFileWritesTest, AFailedWriteIsReportedAndLeavesTheOldFile) {
  ProfileMgr aMgr;
  UserProfile* aProfile = aMgr.AddProfile(L"Ann");
  ASSERT_TRUE(aMgr.Save());
  ASSERT_TRUE(aProfile->SaveDetails());
  const std::map<std::string, std::string> aBefore = Snapshot(mFolder);

  // The folder of the files is a file: nothing can be written (whatever the user's rights).
  std::filesystem::remove_all(Users());
  TestSupport::WriteFile(mFolder + "users", "old");
  aMgr.AddProfile(L"Bob");
  aProfile->mBombPoints = 5;
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(aMgr.Save());
  EXPECT_FALSE(aProfile->SaveDetails());
  EXPECT_FALSE(aProfile->mAdvStats.SaveData());
  const std::string aMessages = ::testing::internal::GetCapturedStderr();
  for (const char* aName : {"users.dat", "hs.dat", "user1.dat", "user1_adv_stats.dat", "user1_if_stats.dat"})
    EXPECT_NE(aMessages.find(aName), std::string::npos) << aName;
  EXPECT_EQ(TestSupport::ReadFile(mFolder + "users"), "old");

  // One file that cannot be written (a folder with files stands at its name) fails the save; the others
  // are still written.
  std::filesystem::remove(mFolder + "users");
  for (const auto& [aName, aBytes] : aBefore) TestSupport::WriteFile(mFolder + aName, aBytes);
  std::filesystem::remove(Users("user1_hard_adv_stats.dat"));
  TestSupport::WriteFile(Users("user1_hard_adv_stats.dat/blocker"), "blocker");
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(aProfile->SaveDetails());
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("user1_hard_adv_stats.dat"), std::string::npos);
  EXPECT_EQ(TestSupport::ReadFile(Users("user1_hard_adv_stats.dat/blocker")), "blocker");
  UserProfile aLoaded;
  aLoaded.mId = 1;
  ASSERT_TRUE(aLoaded.LoadDetails());
  EXPECT_EQ(aLoaded.mBombPoints, 5);
}

TEST_F(PlayerFileWritesTest, AReplayedDemoWritesAndMovesNothing) {
  TestSupport::WriteFile(Users("users.dat"), Bytes().I32(196).mData);
  TestSupport::WriteFile(Users("user1.dat"), "details");
  const std::map<std::string, std::string> aBefore = Snapshot(mFolder);

  // Recorded: the damaged list is read and moved aside, then a new list is saved.
  mAppRef->mPrimaryThreadId = GetCurrentThreadId();
  mAppRef->mRecordingDemoBuffer = true;
  ::testing::internal::CaptureStderr();
  {
    ProfileMgr aMgr;
    EXPECT_FALSE(aMgr.Load());
    aMgr.AddProfile(L"Ann");
    EXPECT_TRUE(aMgr.Save());
    EXPECT_TRUE(aMgr.GetProfile(L"Ann")->SaveDetails());
  }
  ::testing::internal::GetCapturedStderr();
  EXPECT_EQ(UntimedSnapshot(mFolder).count("users/damaged/users.dat"), 1u);
  const Fayn::Buffer aStream = mAppRef->mDemoBuffer;
  mAppRef->mRecordingDemoBuffer = false;

  // Played back (a run of its own) over the folder as it was: the same answers, the disk untouched.
  Fayn::ForgetSetAsideFiles();
  std::filesystem::remove_all(mFolder);
  for (const auto& [aName, aBytes] : aBefore) TestSupport::WriteFile(mFolder + aName, aBytes);
  mAppRef->PlayBack(aStream);
  ProfileMgr aMgr;
  EXPECT_FALSE(aMgr.Load());
  aMgr.AddProfile(L"Ann");
  EXPECT_TRUE(aMgr.Save());
  EXPECT_TRUE(aMgr.GetProfile(L"Ann")->SaveDetails());
  EXPECT_TRUE(mAppRef->mPlayingDemoBuffer);
  EXPECT_EQ(Snapshot(mFolder), aBefore);
}

}  // namespace
