// Start-up on the stand-in data set: Init, the loading thread's work and what it hands over, the first
// run's playfield and the failures that end the start. The first-run tests also run under ThreadSanitizer.
#include "Support/PlayfieldFixture.h"

#include "BorlLib/NewUserDialog.h"
#include "Corvane/App/PlayerFiles.h"
#include "Corvane/App/WidescreenBoardWidget.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Map/UnderDialogWidget.h"
#include "FaynAppFramework/Sound/DSoundManager.h"

#include <gtest/gtest.h>

namespace {

const char* const kOptionalGroups[] = {"CommonBoss", "Boss1", "Boss2",       "Boss3",
                                       "Boss4",      "Boss5", "Boss6Common", "GrottoSounds"};
const char* const kBaseGroups[] = {"CommonGame", "MainSounds", "MenuRelated"};
// Images of the menu's group and of a first-run group.
const char* const kMenuImage = "IMAGE_UI_MAIN_MENU_MM_ADVENTURE_BUT";
const char* const kBossImage = "IMAGE_BOSS_TIGER_PAWBACK_LEFT";

// The planned total: the fixed tasks, each group's resources and one extraction share per base group.
int PlannedTasks(Fayn::ResourceManager* theResources, bool isFirstRun) {
  int aTotal = 326;
  for (const char* aGroup : kBaseGroups) aTotal += theResources->GetNumResources(aGroup);
  aTotal += 3 * int(0.05f * float(aTotal));
  if (isFirstRun)
    for (const char* aGroup : kOptionalGroups) aTotal += theResources->GetNumResources(aGroup);
  return aTotal;
}

TEST_F(GameStartTest, FirstRunLoadsElevenGroupsAndPublishesTheBoardAtCompletion) {
  StartGame();
  for (const char* aGroup : {"LoadScreen", "Init", "Main"}) EXPECT_TRUE(IsGroupLoaded(aGroup)) << aGroup;
  ASSERT_NE(mGame->mLoadingScreen, nullptr);
  EXPECT_EQ(mGame->mWidgetManager->mFocusWidget, mGame->mLoadingScreen);
  EXPECT_TRUE(mGame->mLoadingThreadStarted);
  ASSERT_NE(mGame->mUnderDialogWidget, nullptr);
  EXPECT_FALSE(mGame->mUnderDialogWidget->mVisible);

  // The main thread never sees the playfield before the loading thread is done with it.
  bool sawEarlyBoard = false;
  ASSERT_TRUE(RunUntil([&] {
    if (!mGame->mLoaded && mGame->mBoard != nullptr) sawEarlyBoard = true;
    return mGame->mLoadingThreadCompleted.load();
  }));
  EXPECT_FALSE(sawEarlyBoard);
  ASSERT_TRUE(RunUntilLoaded());
  EXPECT_TRUE(mGame->mPopups.empty()) << mGame->mPopups.front();
  EXPECT_FALSE(mGame->mStartupFailed);

  ASSERT_NE(mGame->mBoard, nullptr);
  EXPECT_TRUE(mGame->mBoard->mFirstRunIntro);
  EXPECT_TRUE(mGame->mBoard->mAdventureMode);
  EXPECT_EQ(mGame->mBoard->mManager, nullptr) << "added when the loading screen leaves";
  EXPECT_FALSE(mGame->mFirstMenuShow);
  ASSERT_NE(mGame->mProfile, nullptr);
  EXPECT_EQ(mGame->mProfile->mName, L"/temp");
  EXPECT_NE(mGame->mProxBombManager, nullptr);

  // Eleven groups were counted in and loaded; the eight first-run groups are gone again, and so is the
  // menu's, which the first level does without.
  EXPECT_TRUE(HasImage("IMAGE_BLUE_BALL"));
  // The sounds were read through the live (dummy) device, not passed over by a silent one.
  auto* aSounds = dynamic_cast<Fayn::DSoundManager*>(mGame->mSoundManager);
  ASSERT_NE(aSounds, nullptr);
  EXPECT_NE(aSounds->mDirectSound, nullptr);
  const int aSeagulls = mGame->mResourceManager->GetSound("SOUND_LS_SEAGULLS");
  ASSERT_NE(aSeagulls, -1);
  EXPECT_GT(aSounds->GetSourceDataSize(unsigned(aSeagulls)), 0u);
  EXPECT_FALSE(HasImage(kMenuImage));
  EXPECT_FALSE(HasImage(kBossImage));
  EXPECT_EQ(mGame->mNumLoadingThreadTasks.load(), PlannedTasks(mGame->mResourceManager, true));
  EXPECT_EQ(LoadingTasksShort(), 148);
  EXPECT_EQ(mGame->GetLoadingThreadProgress(), 1.0);
  bool isFirstTime = true;
  EXPECT_TRUE(mGame->RegistryReadBoolean("FirstTime", &isFirstTime));
  EXPECT_FALSE(isFirstTime);

  EXPECT_EQ(mGame->mCompositionPaths,
            (std::vector<std::string>{"pax/Tikis.pax", "pax/Tikis2D.pax", "pax/BossDoctorShields.pax",
                                      "pax/cloakedboss.pax"}));
  EXPECT_EQ(mGame->mTorchEffects.size(), 4u);
  EXPECT_EQ(mGame->mVolcanoEffects.size(), 12u);
  ASSERT_EQ(mGame->mGenericCachedEffects.count("STONEBOSSPROJSPARKS"), 1u);
  EXPECT_EQ(mGame->mGenericCachedEffects["STONEBOSSPROJSPARKS"].size(), 20u);
  EXPECT_EQ(mGame->mGenericCachedEffects["STONEBOSSEYES"].size(), 2u);
  EXPECT_EQ(mGame->mGenericCachedEffects["PPI"].size(), 5u);
  EXPECT_EQ(mGame->mGenericCachedEffects.size(), 10u);

  // The hand-over: the name dialog is asked for over the loading screen, which goes 5 updates later
  // and leaves the playfield in the widget tree; the open name dialog keeps the keyboard. The loading
  // screen's own resources stay.
  ASSERT_TRUE(ClickThroughLoadingScreen());
  EXPECT_TRUE(mGame->mAwaitingNewUser);
  EXPECT_EQ(mGame->mScreens, (std::vector<std::string>{"first adventure", "new user 3 welcome"}));
  for (int i = 0; i < 4; ++i) mGame->UpdateFrames();
  EXPECT_NE(mGame->mLoadingScreen, nullptr);
  mGame->UpdateFrames();
  EXPECT_EQ(mGame->mLoadingScreen, nullptr);
  EXPECT_FALSE(mGame->mAwaitingNewUser);
  EXPECT_EQ(mGame->mBoard->mManager, mGame->mWidgetManager);
  ASSERT_NE(mGame->mNewUserDialog, nullptr);
  ASSERT_NE(mGame->mWidgetManager->mFocusWidget, nullptr);
  EXPECT_EQ(mGame->mWidgetManager->mFocusWidget->mParent, static_cast<Fayn::Widget*>(mGame->mNewUserDialog))
      << "the name field has the keyboard";
  ASSERT_NE(gWidescreenBoardWidget, nullptr);
  EXPECT_EQ(gWidescreenBoardWidget->mManager, mGame->mWidgetManager);
  EXPECT_TRUE(IsGroupLoaded("LoadScreen"));
}

TEST_F(GameStartTest, SecondRunLoadsThreeGroupsAndShowsTheMenuWithTheLastPlayer) {
  WriteProfiles({L"Ann", L"Bob"});
  SetFirstTime(false);
  ASSERT_TRUE(mGame->RegistryWriteString("LastUser", Fayn::FaynString(L"Bob")));
  StartGame();
  ASSERT_TRUE(RunUntilLoaded());
  EXPECT_TRUE(mGame->mPopups.empty());
  EXPECT_EQ(mGame->mBoard, nullptr);
  EXPECT_EQ(mGame->mProfile, nullptr) << "chosen by the menu";
  EXPECT_TRUE(Fayn::gInitialProfLoadSuccessful);
  EXPECT_EQ(mGame->mNumLoadingThreadTasks.load(), PlannedTasks(mGame->mResourceManager, false));
  EXPECT_EQ(LoadingTasksShort(), 148);
  EXPECT_TRUE(HasImage(kMenuImage));
  EXPECT_FALSE(HasImage(kBossImage));

  ASSERT_TRUE(ClickThroughLoadingScreen());
  ASSERT_NE(mGame->mMainMenu, nullptr);
  EXPECT_EQ(mGame->mMainMenu->mManager, mGame->mWidgetManager);
  ASSERT_NE(mGame->mProfile, nullptr);
  EXPECT_EQ(mGame->mProfile->mName, L"Bob");
  EXPECT_EQ(mGame->GetDialogCount(), 0);
  EXPECT_FALSE(mGame->mFirstMenuShow);
  // The loading screen fades out over the menu and goes once it is done, with its resources.
  EXPECT_TRUE(IsGroupLoaded("LoadScreen"));
  ASSERT_TRUE(RunUntil([this] { return mGame->mLoadingScreen == nullptr; }));
  EXPECT_FALSE(IsGroupLoaded("LoadScreen"));
}

// Without players (an empty list, or one that could not be read and was set aside) the start makes the
// temporary player; nothing is erased. A damaged list is told first; the name is asked for once that notice
// is closed.
TEST_F(GameStartTest, NoProfilesMakeTheTemporaryPlayer) {
  struct Case {
    const char* mName;
    bool mDamaged;
  };
  for (const Case& aCase : {Case{"empty list", false}, Case{"damaged list", true}}) {
    SCOPED_TRACE(aCase.mName);
    if (mGame == nullptr) mGame = &MakeApp<GameStartTestApp>();
    std::filesystem::remove_all(Support::UserFolderEnvironment::Folder() + "/Tavrin/Pellacord/users");
    WriteProfiles({});
    const std::string aUsers = Fayn::GetUsersFolder();
    if (aCase.mDamaged) TestSupport::WriteFile(aUsers + "users.dat", "not a profile list");
    SetFirstTime(false);
    StartGame();
    ASSERT_TRUE(RunUntilLoaded());
    EXPECT_EQ(std::filesystem::exists(aUsers + "users.dat"), !aCase.mDamaged);
    EXPECT_TRUE(std::filesystem::exists(aUsers + "hs.dat"));
    EXPECT_EQ(Fayn::gInitialProfLoadSuccessful, !aCase.mDamaged);
    ASSERT_NE(mGame->mProfile, nullptr);
    EXPECT_EQ(mGame->mProfile->mName, L"/temp");
    EXPECT_EQ(Fayn::gDDS->mProfile, mGame->mProfile);
    EXPECT_NE(mGame->mBoard, nullptr) << "the temporary player starts the first level";

    const std::string kNotice =
        "dialog: The list of players could not be read.\nIt was moved aside to users/damaged.\n"
        "No player's own files could be read.";
    // The player reads the notice and presses its OK once; the notice then shrinks away.
    bool wasNameAskedWithTheNoticeUp = false;
    Fayn::Dialog* aClosed = nullptr;
    mGame->mOnAppStep = [this, &wasNameAskedWithTheNoticeUp, &aClosed] {
      auto* aNotice = dynamic_cast<Fayn::VimuDialog*>(mGame->GetDialog(0));
      if (aNotice == nullptr) return false;
      if (mGame->IsNewUserDialogOpen()) wasNameAskedWithTheNoticeUp = true;
      if (aNotice == aClosed) return false;
      aClosed = aNotice;
      aNotice->ButtonDepress(Fayn::Dialog::ID_OK);
      return true;
    };
    ASSERT_TRUE(ClickThroughLoadingScreen());
    std::vector<std::string> anExpected = {"first adventure", "new user 3 welcome"};
    if (aCase.mDamaged) anExpected.insert(anExpected.begin() + 1, kNotice);
    EXPECT_EQ(mGame->mScreens, anExpected);
    EXPECT_FALSE(wasNameAskedWithTheNoticeUp);
    mGame->mOnAppStep = nullptr;
    mApp.reset();
    mGame = nullptr;
  }
}

TEST_F(GameStartTest, ABrokenNormalLevelFileStopsTheStartBeforeTheHeroicOne) {
  WriteLevelFile("levels.xml", "<Config>\n<Level id=\"a\">\n</Config>\n");
  WriteLevelFile("levels_hard.xml", "<Config>\n<Level id=\"a\">\n</Config>\n");
  StartGame();
  ASSERT_TRUE(RunUntil([this] { return mGame->mShutdown.load(); }));
  ASSERT_EQ(mGame->mPopups.size(), 1u);
  const std::string& aText = mGame->mPopups[0];
  EXPECT_NE(aText.find(" on Line 3"), std::string::npos) << aText;
  EXPECT_NE(aText.find(" in File 'levels/levels.xml'"), std::string::npos) << aText;
  EXPECT_EQ(aText.find("Hard level"), std::string::npos) << aText;
  EXPECT_TRUE(mGame->mHardLevelMgr->mLevels.empty());
  EXPECT_TRUE(mGame->mStartupFailed);
  EXPECT_EQ(mGame->mBoard, nullptr);
  EXPECT_FALSE(IsGroupLoaded("CommonGame"));
}

// Thumbnails of the playable levels: none of a level with a boss or "boss" in its id, at most 70.
TEST_F(GameStartTest, ThumbnailsOfAtMostSeventyPlayableLevels) {
  struct Case {
    int mPlainLevels;
    size_t mThumbnails;
    int mLastIndex;  // of the last level given a thumbnail
  };
  for (const Case& aCase : {Case{75, 70, 76}, Case{12, 12, 13}}) {
    SCOPED_TRACE(aCase.mPlainLevels);
    if (mGame == nullptr) mGame = &MakeApp<GameStartTestApp>();
    std::filesystem::remove_all(mDataFolder.Path() / "levels");
    std::string aLevels = PlainLevels(aCase.mPlainLevels);
    // A level whose Boss element makes it a boss level, whatever its id.
    aLevels.insert(
        aLevels.find("<Level"),
        "<Level id=\"guarded\" dispname=\"G\" curve1=\"one\"><Gun gx1=\"1\" gy1=\"1\"/>"
        "<Boss type=\"3\" art=\"tiger\" hpdec=\"5\" x=\"320\" y=\"100\" startx=\"120\" endx=\"520\" "
        "starty=\"60\" endy=\"160\" minbullet=\"2\" maxbullet=\"4\" minfire=\"150\" maxfire=\"300\" "
        "minhover=\"60\" maxhover=\"120\" movespeed=\"1.5\"/></Level>\n");
    WriteLevelFile("levels.xml", aLevels);
    WriteLevelFile("levels_hard.xml", aLevels);
    WriteLevelFile("../levelthumbs_lowres/plain1_thumb.png",
                   TestSupport::ReadFile(mStandinData + "/levelthumbs_lowres/jungle1_thumb.png"));
    WriteProfiles({L"Ann"});
    SetFirstTime(false);
    StartGame();
    ASSERT_TRUE(RunUntilLoaded());
    const auto& aThumbnails = mGame->mLevelThumbnails;
    ASSERT_EQ(aThumbnails.size(), aCase.mThumbnails);
    EXPECT_EQ(aThumbnails.front().first, 1) << "the boss level first in the file has none";
    EXPECT_NE(aThumbnails.front().second, nullptr);
    EXPECT_EQ(aThumbnails[1].second, nullptr) << "a missing picture leaves the entry empty";
    EXPECT_EQ(aThumbnails.back().first, aCase.mLastIndex);
    for (const auto& [anIndex, anImage] : aThumbnails)
      EXPECT_EQ(mGame->mLevelMgr->mLevels[size_t(anIndex)]->mId.find("boss"), std::string::npos);
    mApp.reset();
    mGame = nullptr;
    std::filesystem::remove_all(mDataFolder.Path() / "levelthumbs_lowres");
  }
}

}  // namespace
