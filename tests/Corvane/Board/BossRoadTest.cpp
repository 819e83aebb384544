// The road through a zone's boss level on the headless board, through its own updates and input: the bot
// wins "jungle10", whose statistics screen continues into the boss intro; the picture is clicked, the
// banner comes in, "boss1" is loaded behind it and the banner goes. The bot then shoots the boss, which
// moves, stuns the frog and strikes back, until its hearts are empty, its death texts fade in and are
// clicked through, the frog leaps and flies off, and the next zone's "village1" starts with the map shown
// over it.
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/ProfileMgr.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/LevelTransition.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"
#include "Support/BoardBot.h"
#include "Support/PlayfieldFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/ScopedTempFolder.h"

#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Chains/Gun.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

class BossRoadTest : public PlayfieldTest {
 protected:
  void SetUp() override {
    PlayfieldTest::SetUp();
    mGame->mWidth = 800;
    mGame->mHeight = 600;
    // The saves of the level advances go to a per-user folder of the test's own.
    UseOwnUserFolder("boss-road-user");
    std::filesystem::create_directories(mUserFolder->Path() / "Tavrin/Pellacord/users");
    LoadStandinLevels();
    NewTesterProfile();
    mBoard->mAdventureMode = true;
  }
  void TearDown() override {
    mGame->ProcessSafeDeleteList();
    PlayfieldTest::TearDown();
  }

  const std::string& LevelId() const { return mBoard->mLevel->mId; }
  // A click in the middle of the screen, then an update, so that the next click is a new one.
  void ClickMiddle() {
    ClickAt(400, 300);
    UpdateBoard();
  }
};

TEST_F(BossRoadTest, TheTenthLevelLeadsThroughTheBossIntroAndTheBossDeathToTheNextZoneBehindTheMap) {
  // "jungle10" won by the bot; the transition's first pass reveals the statistics screen.
  StartPracticeLevel("jungle10", 15, 300);
  ASSERT_EQ(mBoard->mLevel->mNumInZone, 10);
  TestSupport::BoardBot aBot(*mBoard, [this](int x, int y, int n) { ClickAt(x, y, n); });
  ASSERT_GT(UpdateBoardUntil([this] { return mBoard->mGameState == 12; }, 6000, [&aBot] { aBot.Act(); }), 0);
  ASSERT_GT(UpdateBoardUntil([this] { return mBoard->mStatsContinueButton != nullptr; }, 2000), 0);
  ASSERT_TRUE(mBoard->DisplayingEndOfLevelStats());

  // Its continue button opens the boss intro over the statistics.
  mBoard->ButtonDepress(mBoard->mStatsContinueButton->mId);
  EXPECT_EQ(mBoard->mGameState, 11);
  EXPECT_EQ(LevelId(), "jungle10");
  EXPECT_EQ(mBoard->mIntroSmoke.size(), 40u);
  // The picture fades in; clicks before it is half in do nothing, the first after it brings the banner.
  ClickMiddle();
  EXPECT_FALSE(mBoard->mBossIntroActive);
  ASSERT_GT(UpdateBoardUntil([this] { return mBoard->mBossIntroColor.GetOutVal() >= 0.5; }, 200), 0);
  ClickMiddle();
  ASSERT_TRUE(mBoard->mBossIntroActive);

  // The banner comes in, the smoke clears, the boss level is made current behind it and the banner goes;
  // then "boss1" plays.
  ASSERT_GT(UpdateBoardUntil([this] { return LevelId() == "boss1"; }, 3000), 0);
  EXPECT_TRUE(mBoard->mBossIntroActive);
  EXPECT_EQ(mBoard->mGameState, 11);
  ASSERT_GT(UpdateBoardUntil([this] { return !mBoard->mBossIntroActive; }, 400), 0);
  EXPECT_EQ(mBoard->mGameState, 1);
  EXPECT_EQ(mBoard->mLevelTransition, nullptr);
  ASSERT_NE(mBoard->mMenuButton, nullptr);
  EXPECT_FALSE(mBoard->mMenuButton->mDisabled);
  EXPECT_TRUE(mBoard->mMenuButton->mVisible);
  ASSERT_NE(mBoard->mLevel->mBoss, nullptr);

  // The bot shoots the boss until it dies (a minute of play at most); it explodes for 400 updates,
  // during which clicks wait.
  // Meanwhile the boss patrols, its volleys reach the frog and stun it, and the balls that hit it draw a
  // shot back (one that no volley made).
  Fayn::Boss* aBoss = mBoard->mLevel->mBoss;
  ASSERT_EQ(aBoss->mDeathText.size(), 2u);
  auto* aShooter = dynamic_cast<Fayn::BossShoot*>(aBoss);
  ASSERT_NE(aShooter, nullptr);
  const float aStartX = aShooter->mX;
  bool hasMoved = false, hasStunned = false, hasRetaliated = false;
  auto aFight = [&] {
    aBot.Act();
    hasMoved = hasMoved || aShooter->mX != aStartX;
    hasStunned = hasStunned || (mBoard->mGun != nullptr && mBoard->mGun->IsStunned());
    for (const Fayn::BossBullet& aShot : aShooter->mBullets)
      hasRetaliated = hasRetaliated || aShot.mBoss == nullptr;
  };
  ASSERT_GT(UpdateBoardUntil([this] { return mBoard->mGameState == 4; }, 6000, aFight), 0);
  EXPECT_TRUE(hasMoved);
  EXPECT_TRUE(hasStunned);
  EXPECT_TRUE(hasRetaliated);
  EXPECT_EQ(aBoss->GetHP(), 0);
  EXPECT_TRUE(aBoss->mDying);
  UpdateBoard(300);
  ClickMiddle();
  EXPECT_FALSE(mBoard->mBossFrogJumping);
  ASSERT_GT(UpdateBoardUntil([aBoss] { return !aBoss->mDying; }, 200), 0);

  // The death texts fade in one after the other; a click shows them all at once, the next starts the
  // frog's leap towards the boss.
  ASSERT_GT(UpdateBoardUntil([aBoss] { return aBoss->mDeathText[0].mAlpha > 0; }, 50), 0);
  EXPECT_EQ(aBoss->mDeathText[1].mAlpha, 0);
  ClickMiddle();
  for (const Fayn::BossText& aText : aBoss->mDeathText) EXPECT_GE(aText.mAlpha, 254.0f);
  EXPECT_FALSE(mBoard->mBossFrogJumping);
  ClickMiddle();
  ASSERT_TRUE(mBoard->mBossFrogJumping);

  // The leap, the poof, the fly-off and the fade; then the next zone's first level behind the map.
  ASSERT_GT(UpdateBoardUntil([this] { return LevelId() == "village1"; }, 2000), 0);
  EXPECT_FALSE(mBoard->mBossFrogJumping);
  EXPECT_EQ(mBoard->mLevel->mZone, 2);
  ASSERT_NE(mBoard->mMapScreen, nullptr);
  EXPECT_TRUE(mBoard->mDoingIntros);
  const Fayn::AdvModeVars& aVars = *mGame->mProfile->GetAdvModeVars();
  EXPECT_EQ(aVars.mZone, 2);
  EXPECT_EQ(aVars.mLevel, 1);
  EXPECT_EQ(aVars.mHighestLevel, 10);
  EXPECT_EQ(aVars.mBossWins[0], 1);
}

}  // namespace
