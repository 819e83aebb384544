// The heads-up progress bar stepped update by update: the animation's states, the fill, the target from
// the score and from a boss's health, the full-bar event, the colour nuke and the challenge clock.
#include "Support/PlayfieldFixture.h"
#include "Support/TestBoss.h"

#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include <cstdint>
#include <functional>
#include <string>

namespace {

// Tests set a level's bar fields directly, run a counted number of updates through Step, then
// compare the fields. Only UpdateUI and the sound player are stepped, so mUpdateCount and
// mStateCount keep the values a test gives them and can serve as exact clocks. Where a test loops
// over rows, it either takes a new board for the row or sets again the fields it relies on,
// because leftovers of one row would otherwise reach the next.
class LevelProgressBarTest : public ChainScenarioTest {
 protected:
  void SetUp() override {
    ChainScenarioTest::SetUp();
    // No target score: the score leaves the bar's target alone unless a test sets one.
    mBoard->mBarTargetScore = 0;
  }

  // Updates as the board runs them, the sound player's clock included.
  void Step(int theCount) {
    // The sound player is stepped after each UI update rather than once at the end, so sound time
    // and bar time advance at the same rate.
    for (int i = 0; i < theCount; ++i) {
      PlayLevel().UpdateUI();
      mGame->mSoundPlayer->Update();
    }
  }

  // A boss of the given health fought on the level, which owns it.
  void AddBoss(float theHealth) {
    auto* aBoss = new Support::TestBoss(&PlayLevel());
    aBoss->mHP = theHealth;
    // Both slots hold the same boss, so the level has an active boss that is also its primary one.
    // The boss attaches to whatever PlayLevel returns now, so call this after NewBoard.
    PlayLevel().mPrimaryBoss = PlayLevel().mBoss = aBoss;
  }
};

// One row: the bar's state and pieces at the start, the updates run, and what they must have become.
struct BarRow {
  std::string mName;
  std::function<void(Fayn::Level&)> mStart;
  bool mChallenge = false;
  int mUpdates = 0;
  int mState = 0;
  float mSlider1 = 0;
  float mSlider2 = 0;
  float mSlider3 = 0;
  float mScale = 0;
  int mBarFullSounds = 0;
};

TEST_F(LevelProgressBarTest, AnimationStatesStepAsTheirLimitsAreReached) {
  auto aFullBarStart = [](Fayn::Level& l) {
    // This is the state the full-bar event enters, with the first piece already out at 251. At
    // -2.5 an update the second piece needs 8 updates from 530 to 510, which is why the first row
    // using this start stops at 8.
    l.mBarState = 4;
    l.mSlider1X = 251;
    l.mSlider2VX = -2.5f;
    l.mGoldBallScale = 1;
  };
  const BarRow kRows[] = {
      {"slide-in half way", [](Fayn::Level& l) { l.mBarState = 0; }, false, 20, 0, 241, 530, 541, 0, 0},
      {"slide-in, grow and shrink to rest", [](Fayn::Level& l) { l.mBarState = 0; }, false, 200, 3, 251, 530,
       541, 1, 0},
      {"second piece out", aFullBarStart, false, 8, 5, 251, 510, 541, 1, 0},
      // 8 + 15 updates out, 4 back while the ball grows, 11 more with the sound: the bounces start.
      {"third piece back with the sound", aFullBarStart, false, 38, 8, 251, 510, 541, 1, 1},
      {"first bounce pair", aFullBarStart, false, 48, 9, 231, 530, 541, 1, 1},
      {"through the flash to the end", aFullBarStart, false, 400, 14, 251, 510, 541, 1, 1},
      {"the end stays outside challenge mode", [](Fayn::Level& l) { l.mBarState = 14; }, false, 50, 14, 231,
       530, 541, 0, 0},
      {"a state out of range does nothing", [](Fayn::Level& l) { l.mBarState = 20; }, false, 50, 20, 231, 530,
       541, 0, 0},
  };
  for (const BarRow& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    NewBoard();
    mBoard->mBarTargetScore = 0;
    mBoard->mGauntletMode = aRow.mChallenge;
    Fayn::Level& aLevel = PlayLevel();
    aRow.mStart(aLevel);
    // Plays are compared as a difference from this reading, so sounds from earlier rows do not
    // count.
    const int aSounds = PlaysOf(Fayn::SOUND_BAR_FULL);
    Step(aRow.mUpdates);
    EXPECT_EQ(aLevel.mBarState, aRow.mState);
    EXPECT_FLOAT_EQ(aLevel.mSlider1X, aRow.mSlider1);
    EXPECT_FLOAT_EQ(aLevel.mSlider2X, aRow.mSlider2);
    EXPECT_FLOAT_EQ(aLevel.mSlider3X, aRow.mSlider3);
    EXPECT_NEAR(aLevel.mGoldBallScale, aRow.mScale, 1e-5);
    EXPECT_EQ(PlaysOf(Fayn::SOUND_BAR_FULL) - aSounds, aRow.mBarFullSounds);
    delete mBoard->mLevel;
    // Clearing the pointer straight after the delete keeps later code from reaching the freed
    // level through the board.
    mBoard->mLevel = nullptr;
  }
}

TEST_F(LevelProgressBarTest, FlashEndsOnTheUpdateCountAndChallengeDrainsTheBar) {
  Fayn::Level& aLevel = PlayLevel();
  aLevel.mBarState = 12;
  aLevel.mUpdateCount = 77;
  // The alpha moves by 17 an update: 15 × 17 = 255 up, then the same back down. The done tick is
  // copied from mUpdateCount, which stepping the UI does not advance, hence 77 below.
  Step(30);  // 15 updates up to 255 and 15 down to 0
  EXPECT_EQ(aLevel.mBarState, 14);
  EXPECT_EQ(aLevel.mBarFlashAlpha, 0);
  EXPECT_EQ(aLevel.mBarFlashDoneTick, 77);

  mBoard->mGauntletMode = true;
  // With the animation at its end state, challenge mode takes 2 off the fill per update: 9, 7, 5,
  // 3, 1, then a stop at 0.
  aLevel.mBarValue = aLevel.mBarTarget = 9;
  Step(1);
  EXPECT_EQ(aLevel.mBarValue, 7);
  Step(4);
  EXPECT_EQ(aLevel.mBarValue, 0);  // 1 - 2 would be below 0
}

TEST_F(LevelProgressBarTest, FillRisesOneStepOnceTheBarRestsOutsideChallengeMode) {
  struct Row {
    const char* mName;
    int mState;
    bool mChallenge;
    int mValue;
    int mTarget;
    int mExpected;
  } kRows[] = {
      {"hidden bar", -1, false, 0, 10, 0},
      {"still growing", 1, false, 0, 10, 0},
      {"resting", 3, false, 0, 10, 5},
      {"full-bar states", 8, false, 0, 10, 5},
      {"reaches the target", 3, false, 8, 10, 10},
      {"target below the fill", 3, false, 20, 10, 20},
      {"challenge mode", 3, true, 0, 10, 0},
  };
  for (const Row& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    // The rows share one level, so mode, state, fill and target are all set again here. The target
    // survives the updates because the board's target score is 0.
    Fayn::Level& aLevel = PlayLevel();
    mBoard->mGauntletMode = aRow.mChallenge;
    aLevel.mBarState = aRow.mState;
    aLevel.mBarValue = aRow.mValue;
    aLevel.mBarTarget = aRow.mTarget;
    // Only the fill is watched: the animation is kept still.
    aLevel.mSlider1VX = aLevel.mSlider2VX = 0;
    Step(5);
    EXPECT_EQ(aLevel.mBarValue, aRow.mExpected);
  }
}

TEST_F(LevelProgressBarTest, GoldBallTurnsWhileTheFillMoves) {
  Fayn::Level& aLevel = PlayLevel();
  // The rows run 20 updates in all, and the fill gains at most one step an update, so it stays
  // below 100 throughout and the ball has reason to turn.
  aLevel.mBarTarget = 100;
  struct Row {
    const char* mName;
    int mColumns;
    bool mLoaded;
    int mCelAfterFive;
  } kRows[] = {{"nine columns", 9, true, 5},
               {"four columns wrap", 4, true, 1},
               {"no columns", 0, true, 0},
               {"no image", 9, false, 0}};
  for (const Row& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    InstallImage(Fayn::IMAGE_GUI_GOLD_BALL_ID, 1, aRow.mColumns);
    // The lookup returns a reference to the image slot, so this assignment empties the slot
    // itself. The cel must then stay at 0, as it must with zero columns, where there is nothing to
    // wrap around.
    if (!aRow.mLoaded) Fayn::GetImageRefById(Fayn::IMAGE_GUI_GOLD_BALL_ID) = nullptr;
    aLevel.mGoldBallCel = 0;
    Step(5);
    EXPECT_EQ(aLevel.mGoldBallCel, aRow.mCelAfterFive);
  }
  aLevel.mBarValue = aLevel.mBarTarget;
  aLevel.mGoldBallCel = 3;
  Step(5);
  EXPECT_EQ(aLevel.mGoldBallCel, 3) << "a still fill keeps the ball's cel";
}

// The score's target is its share of the range from begin to target score, scaled to 295 and
// capped there: (750 - 500) / (1000 - 500) × 295 = 147.5, expected as 148. Boss health gives 147
// for the same half, so the two paths round differently. In the large-score row, 1000000000 × 295
// would not fit in 32 bits.
TEST_F(LevelProgressBarTest, TargetFollowsTheScoreOrTheBossHealth) {
  struct Row {
    const char* mName;
    int32_t mBegin;
    int32_t mTargetScore;
    int32_t mScore;
    float mBossHealth;  // below 0: no boss
    int mExpected;
  } kRows[] = {
      {"half way", 0, 1000, 500, -1, 148},
      {"nothing scored", 0, 1000, 0, -1, 0},
      {"target reached", 0, 1000, 1000, -1, 295},
      {"target passed", 0, 1000, 5000, -1, 295},
      {"from the level's begin score", 500, 1000, 750, -1, 148},
      {"no range leaves the target", 1000, 1000, 500, -1, 42},
      {"large scores do not overflow", 0, 2000000000, 1000000000, -1, 148},
      {"boss at full health", 0, 1000, 0, 100, 295},
      {"boss at half health", 0, 1000, 0, 50, 147},
      {"boss dead", 0, 1000, 1000, 0, 0},
  };
  for (const Row& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    NewBoard();
    mBoard->mLevelBeginScore = aRow.mBegin;
    mBoard->mBarTargetScore = aRow.mTargetScore;
    mBoard->mScore = aRow.mScore;
    Fayn::Level& aLevel = PlayLevel();
    // 42 is a marker that shows whether the update wrote the target. It survives only in the row
    // whose begin and target scores are equal, where the range to divide by is 0.
    aLevel.mBarTarget = 42;
    // A boss overrides the score: the dead-boss row has reached its target score and still expects
    // 0.
    if (aRow.mBossHealth >= 0) AddBoss(aRow.mBossHealth);
    Step(1);
    EXPECT_EQ(aLevel.mBarTarget, aRow.mExpected);
    delete mBoard->mLevel;
    mBoard->mLevel = nullptr;
  }
}

TEST_F(LevelProgressBarTest, FullBarEndsBallEntryOnceAndRepeatsInEndlessMode) {
  struct Row {
    const char* mName;
    bool mEndless;
    bool mDestroyAll;
    bool mBoss;
    bool mAchieved;
    int mExplodeSounds;
    int mBarFullCount;
  } kRows[] = {
      {"destroy-all level", false, true, false, true, 0, 1},
      {"detonating level", false, false, false, true, 1, 1},
      {"endless mode", true, true, false, false, 0, 0},
      {"boss level", false, true, true, false, 0, 0},
  };
  for (const Row& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    NewBoard();
    Fayn::UserProfile aProfile;
    mGame->mProfile = &aProfile;
    mBoard->mBarTargetScore = 1000;
    mBoard->mScore = 1000;
    mBoard->mEndless = aRow.mEndless;
    mBoard->mDestroyAll = aRow.mDestroyAll;
    Fayn::CurveMgr& aCurve = AddCurveOnPoints(ScreenPath(400));
    Fayn::Level& aLevel = PlayLevel();
    if (aRow.mBoss) AddBoss(100);
    aLevel.mBarState = 3;
    // A resting bar (state 3), a full fill of 295 and a reached target score together set the
    // event off. The boss row has the same full fill and must still stay in state 3.
    aLevel.mBarValue = 295;
    const int aSounds = PlaysOf(Fayn::SOUND_EXPLODE);
    Step(1);
    EXPECT_EQ(aLevel.mBarState, aRow.mBoss ? 3 : 4);
    EXPECT_EQ(aLevel.mVimuAchieved, aRow.mAchieved);
    EXPECT_EQ(aCurve.mStopAddingBalls, aRow.mAchieved);
    EXPECT_EQ(PlaysOf(Fayn::SOUND_EXPLODE) - aSounds, aRow.mExplodeSounds);
    EXPECT_EQ(aProfile.GetAdvModeVars()->mBarFullCount, aRow.mBarFullCount);
    // Once achieved the event never starts again; in endless mode it starts whenever its conditions hold.
    aLevel.mBarState = 3;
    Step(1);
    EXPECT_EQ(aLevel.mBarState, aRow.mEndless ? 4 : 3);
    EXPECT_EQ(aProfile.GetAdvModeVars()->mBarFullCount, aRow.mBarFullCount);
    // The profile is local to this pass of the loop, so the game must let go of it before it goes
    // out of scope.
    mGame->mProfile = nullptr;
    delete mBoard->mLevel;
    mBoard->mLevel = nullptr;
  }
}

TEST_F(LevelProgressBarTest, ColorNukeFiresExactly3000StatesAfterFewColorsRemain) {
  Fayn::CurveMgr& aCurve = AddCurveOnPoints(ScreenPath(400));
  Fayn::CurveDesc& aDesc = *aCurve.mCurveDesc;
  // A non-zero start value makes it visible later that firing sets this frequency to 0.
  aDesc.mPowerFreq[Fayn::PowerType_Slow] = 7;
  const int aBombs = aDesc.mPowerFreq[Fayn::PowerType_Bomb];
  mBoard->mBarTargetScore = 1000;
  mBoard->mScore = 1200;
  // Three colours still have balls on the board. Clearing the third entry below leaves two, which
  // is few enough for the state count to be marked.
  mBoard->mBallColorMap[0] = mBoard->mBallColorMap[1] = mBoard->mBallColorMap[2] = 5;
  mBoard->mStateCount = 50;
  Step(1);
  EXPECT_EQ(mBoard->mFewColorsStartCount, 0) << "three colours take no mark";
  mBoard->mBallColorMap[2] = 0;
  mBoard->mStateCount = 100;
  Step(1);
  EXPECT_EQ(mBoard->mFewColorsStartCount, 100);
  // The mark is 100, so the nuke is due at 3100. One state before and one after must both do
  // nothing, which pins the test to equality: a state count that skips 3100 never fires it.
  for (int aCount : {3099, 3101}) {
    mBoard->mStateCount = aCount;
    Step(1);
    EXPECT_EQ(aDesc.mPowerFreq[Fayn::PowerType_Bomb], aBombs) << aCount;
    EXPECT_EQ(aDesc.mPowerFreq[Fayn::PowerType_Slow], 7) << aCount;
  }
  mBoard->mStateCount = 3100;
  Step(1);
  EXPECT_EQ(aDesc.mPowerFreq[Fayn::PowerType_Bomb], 500);
  EXPECT_EQ(aDesc.mPowerFreq[Fayn::PowerType_Slow], 0);
  EXPECT_FLOAT_EQ(aDesc.mAcceleration, 0.0003f);
}

TEST_F(LevelProgressBarTest, ChallengeClockCountsDownAndEndsOnlyAtRest) {
  mGame->mLevelMgr->mGauntletSessionLength = 2000;
  mBoard->mGauntletMode = true;
  Fayn::Level& aLevel = PlayLevel();
  int aFlashes = 0;
  const int aSounds = PlaysOf(Fayn::SOUND_CHALLENGE_COUNTDOWN);
  for (int i = 0; i < 1999; ++i) {
    Step(1);
    // The flash is above 250 only in the update that starts it, so each flash is counted once.
    if (aLevel.mCountdownFlash > 250) ++aFlashes;
  }
  // The last 1100 updates sound and flash at every hundred: 900, 1000, ... 1900 so far.
  EXPECT_EQ(PlaysOf(Fayn::SOUND_CHALLENGE_COUNTDOWN) - aSounds, 11);
  EXPECT_EQ(aFlashes, 11);
  EXPECT_EQ(aLevel.mBarValue, 0);
  EXPECT_FALSE(mBoard->mGauntletEnded);

  mBoard->mBullets.push_back(new Fayn::Bullet());  // a shot in flight: the curves are not at rest
  // The first of these updates brings the clock to 2000 and the other two hold it there. The
  // session waits for the shot instead of ending or counting on.
  Step(3);
  EXPECT_EQ(aLevel.mGauntletTime, 2000);
  EXPECT_FALSE(mBoard->mGauntletEnded);
  // The list holds raw pointers, so the bullet is deleted before the list is cleared. The very
  // next update then ends the session.
  delete mBoard->mBullets.front();
  mBoard->mBullets.clear();
  Step(1);
  EXPECT_TRUE(mBoard->mGauntletEnded);
  EXPECT_EQ(aLevel.mGauntletTime, 2000);
}

}  // namespace
