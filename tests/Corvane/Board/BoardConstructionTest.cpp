// The board as construction, Init and joining the widget tree leave it.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Board/RollerScore.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/Effects/ShadowCanopy1.h"
#include "Corvane/Effects/WaterEffect1.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Sound/SoundscapeMgr.h"

#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>

namespace {

class BoardConstructionTest : public PlayfieldTest {};

TEST_F(BoardConstructionTest, ChallengeLevelSetsModeRollerStyleAndMenuButton) {
  InstallImage(Fayn::IMAGE_GUI_MENU_BUTTON_ID, 1, 2);
  struct Case {
    int mChallengeLevel;
    bool mGauntlet;
    bool mChallengeRoller;
    int mButtonX;
    int mButtonY;
  };
  const Case kCases[] = {{-1, false, false, 684, 0}, {0, false, true, 684, 0}, {3, true, true, 686, 1}};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.mChallengeLevel);
    Fayn::Board aBoard(mGame, c.mChallengeLevel);
    EXPECT_EQ(aBoard.mChallengeLevel, c.mChallengeLevel);
    EXPECT_EQ(aBoard.GauntletMode(), c.mGauntlet);
    ASSERT_NE(aBoard.mRollerScore, nullptr);
    EXPECT_EQ(aBoard.mRollerScore->mChallengeStyle, c.mChallengeRoller);
    // The one child: the menu button, id 1, answering to the board, one cel of its image in size.
    ASSERT_NE(aBoard.mMenuButton, nullptr);
    ASSERT_EQ(aBoard.mChildren.size(), 1u);
    EXPECT_EQ(aBoard.mChildren.front(), aBoard.mMenuButton);
    EXPECT_EQ(aBoard.mMenuButton->mId, 1);
    EXPECT_EQ(aBoard.mMenuButton->mButtonListener, static_cast<Fayn::ButtonListener*>(&aBoard));
    EXPECT_EQ(aBoard.mMenuButton->mX, c.mButtonX);
    EXPECT_EQ(aBoard.mMenuButton->mY, c.mButtonY);
    EXPECT_EQ(aBoard.mMenuButton->mWidth, 4);
    EXPECT_EQ(aBoard.mMenuButton->mHeight, 4);
    EXPECT_TRUE(aBoard.mMenuButton->mFingerCursor);
    // In challenge mode the bar never fills.
    aBoard.mScore = 100;
    EXPECT_EQ(aBoard.HasAchievedVimu(), !c.mGauntlet);
  }
  // A second call replaces the button rather than adding one.
  Fayn::Board aBoard(mGame, -1);
  aBoard.MakeUIWidgets();
  EXPECT_EQ(aBoard.mChildren.size(), 1u);
}

TEST_F(BoardConstructionTest, InitialValuesAreThoseLaterStepsStartFrom) {
  mGame->mLevelMgr->mPointsForExtraLife = 25000;
  Fayn::Board b(mGame, -1);
  EXPECT_EQ(b.mApp, mGame);
  EXPECT_EQ(Fayn::gDDS->mBoard, &b);
  EXPECT_FALSE(b.mClip);
  EXPECT_FALSE(b.mShutdownSaveDone);
  EXPECT_EQ(b.mScreenCapture, nullptr);  // made at the display's size when a capture is taken
  EXPECT_NE(b.mMapScreen, nullptr);
  EXPECT_NE(b.mFruitExplode, nullptr);
  EXPECT_EQ(b.mLevel, nullptr);
  EXPECT_EQ(b.mNextLevel, nullptr);
  EXPECT_EQ(b.mSoundscapeMgr, nullptr);
  EXPECT_EQ(b.mLevelTransition, nullptr);
  EXPECT_FALSE(b.DoingLevelTransition());
  // Game state and counters.
  EXPECT_EQ(b.GetGameState(), 1);
  EXPECT_EQ(b.GetStateCount(), 0);
  EXPECT_EQ(b.GetTickCount(), 0);
  EXPECT_EQ(b.mLevelNum, 1);
  EXPECT_TRUE(b.DestroyAll());
  EXPECT_FALSE(b.IsPaused());
  EXPECT_FALSE(b.IsLoading());
  EXPECT_FALSE(b.DoingIntros());
  // Score and lives.
  EXPECT_EQ(b.mScore, 0);
  EXPECT_EQ(b.GetNumLives(), 3);
  EXPECT_EQ(b.mLivesAtLevelStart, 3);
  EXPECT_EQ(b.mPointsToNextLife, 25000);
  EXPECT_TRUE(b.mNoLevelDeaths);
  EXPECT_EQ(b.mScoreMultiplier, 1);
  EXPECT_EQ(b.mTreasureMultiplier, 1);
  // Aiming, tally and challenge values with a start other than zero.
  EXPECT_EQ(b.mNewColorHoldTimer[0], -1);
  EXPECT_EQ(b.mNewColorHoldTimer[1], -1);
  EXPECT_EQ(b.mGuideLength, 2000.0f);
  EXPECT_EQ(b.mHoverLilyPad, -1);
  EXPECT_EQ(b.mIntroHopTimer, 99999);
  EXPECT_EQ(b.mTallyStage, -1);
  EXPECT_EQ(b.mContinueOnLoadLevel, -1);
  EXPECT_EQ(b.mGauntletTimeLeftAlpha, 255.0f);
  EXPECT_TRUE(b.mMultBlink);
  EXPECT_TRUE(b.mBossExtraLifePending);
  EXPECT_EQ(b.mIntroFadeAlpha, 255);
  // The treasure: no spot, its animation values and its bounce at rest at 0.
  EXPECT_EQ(b.mTreasurePoint, nullptr);
  EXPECT_EQ(b.mTreasurePointIdx, -1);
  EXPECT_EQ(b.mTreasureAlpha, 255);
  EXPECT_EQ(b.mTreasureWobbleSpeed, 0.25f);
  EXPECT_EQ(b.mTreasureWobbleMax, 0.25f);
  EXPECT_EQ(b.mTreasureWobbleAccel, -0.01f);
  EXPECT_EQ(b.mTreasureDist1, FLT_MAX);
  EXPECT_EQ(b.mTreasureDist2, FLT_MAX);
  EXPECT_EQ(b.mTreasureBounce.GetPct(), 0.0f);
  EXPECT_EQ(b.mTreasureBounce.mLowTarget, 0.5f);
  EXPECT_EQ(b.mTreasureBounce.mHighTarget, 1.2f);
  EXPECT_EQ(b.mTreasureBounce.mFinalTarget, 1.0f);
  EXPECT_EQ(b.mTreasureBounce.mRate, 0.15f);
  EXPECT_EQ(b.mTreasureBounce.mNumBounces, 6);
  EXPECT_EQ(b.mTreasureBounce.mRateDivFactor, 1.25f);
  // The frog may be drawn: no transition, no sequence.
  EXPECT_TRUE(b.CanDrawFrog());
  EXPECT_FALSE(b.DoingMainDarkFrogSequence());
  // A level manager without a step per extra life gives no life by points.
  mGame->mLevelMgr->mPointsForExtraLife = 0;
  EXPECT_EQ(Fayn::Board(mGame, -1).mPointsToNextLife, 0);
}

TEST_F(BoardConstructionTest, InitFailsWithoutSoundscapesAndPreparesNothing) {
  Fayn::Board& b = *mBoard;
  EXPECT_FALSE(b.Init(true));
  EXPECT_EQ(b.mSoundscapeMgr, nullptr);
  EXPECT_FALSE(b.mFirstRunIntro);
  EXPECT_EQ(b.mIntroCanopy, nullptr);
  EXPECT_EQ(b.mIntroWater, nullptr);
  EXPECT_EQ(b.mFrogFlyOff, nullptr);
  EXPECT_TRUE(b.mIntroTexts.empty());
  EXPECT_EQ(b.mIntroFadeAlpha, 255);
  EXPECT_EQ(b.mIntroBlackAlpha, 0.0f);
  EXPECT_EQ(Fayn::gIntroRibbitTimer, 0);
}

TEST_F(BoardConstructionTest, InitReadsSoundscapesAndPreparesTheFirstRunIntro) {
  InstallImage(Fayn::IMAGE_BOSS_LAME_CLOAKEDBOSS_CLAP_ID, 2, 3);
  mGame->mWidth = 800;
  Fayn::Board& b = NewInitedBoard(-1, false);
  ASSERT_NE(b.mSoundscapeMgr, nullptr);
  EXPECT_NE(b.mSoundscapeMgr->GetSoundscape("Jungle"), nullptr);
  EXPECT_FALSE(b.mFirstRunIntro);
  EXPECT_TRUE(b.mIntroTexts.empty());

  Fayn::Board& anIntro = NewInitedBoard(-1, true);
  EXPECT_TRUE(anIntro.mFirstRunIntro);
  EXPECT_EQ(anIntro.mIntroFadeAlpha, 0);
  EXPECT_EQ(anIntro.mIntroBlackAlpha, 255.0f);
  EXPECT_EQ(Fayn::gIntroRibbitTimer, 50);
  EXPECT_EQ(anIntro.mIntroClapFrames, 6);
  EXPECT_FALSE(anIntro.mIntroSkipped);
  ASSERT_NE(anIntro.mIntroCanopy, nullptr);
  EXPECT_TRUE(anIntro.mIntroCanopy->mFullCanopy);
  EXPECT_NE(anIntro.mIntroWater, nullptr);
  std::vector<std::wstring> aLines;
  for (const Fayn::SimpleFadeText& aLine : anIntro.mIntroTexts) aLines.push_back(aLine.mText);
  EXPECT_EQ(aLines, (std::vector<std::wstring>{L"Strange Frog, why do you intrude on us?",
                                               L"This island is no holiday resort!",
                                               L"Five fierce chiefs guard our mysteries!"}));
  // The frog leaps out of the gun from the screen's middle at 505, facing up.
  ASSERT_NE(anIntro.mFrogFlyOff, nullptr);
  EXPECT_TRUE(anIntro.mFrogFlyOff->mJumpingOut);
  EXPECT_EQ(anIntro.mFrogFlyOff->mX, 400.0f);
  EXPECT_EQ(anIntro.mFrogFlyOff->mY, 505.0f);
}

// A level that notes when the board tells it it joined the widget tree.
class AddedProbeLevel : public Fayn::Level {
 public:
  int mAdded = 0;
  void AfterBoardAdded() override { ++mAdded; }
};

TEST_F(BoardConstructionTest, AddedToManagerTellsTheLevelExceptInTheDarkFrogState) {
  struct Case {
    int mGameState;
    int mAdded;
  };
  for (const Case& c : {Case{1, 1}, Case{2, 1}, Case{10, 0}}) {
    SCOPED_TRACE(c.mGameState);
    Fayn::Board aBoard(mGame, -1);
    auto* aLevel = new AddedProbeLevel();
    aLevel->mBoard = &aBoard;
    aBoard.mLevel = aLevel;
    aBoard.mGameState = c.mGameState;
    aBoard.AddedToManager(mGame->mWidgetManager);
    EXPECT_EQ(aLevel->mAdded, c.mAdded);
  }
  // Without a level nothing is asked of one.
  Fayn::Board aBoard(mGame, -1);
  aBoard.AddedToManager(mGame->mWidgetManager);
}

}  // namespace
