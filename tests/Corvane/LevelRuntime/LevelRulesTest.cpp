// The level's rules and queries: challenge multipliers, fruit, the reload and turning rules, the boss
// switch, hidden holes, the light trail's skip and the queries over the curves.
#include "Support/PlayfieldFixture.h"
#include "Support/TestBoss.h"

#include "Corvane/App/UserProfile.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <cfloat>
#include <set>
#include <vector>

namespace {

// Each test drives the level returned by PlayLevel(), the same one AddCurveOnPoints fills, so
// curves may be added before or after the reference is taken. Table tests call NewBoard() for
// every row, which keeps counters, bosses and holes of one row out of the next.
class LevelRulesTest : public ChainScenarioTest {
 protected:
  void TearDown() override {
    // The tests point mProfile at a profile on their own stack, so it is cleared here before the
    // base teardown runs. gForceTreasure is a global and would otherwise carry over into later
    // tests.
    mGame->mProfile = nullptr;
    Fayn::gForceTreasure = false;
    ChainScenarioTest::TearDown();
  }

  // Two curves of 1000 points whose front balls stand at half of them.
  void TwoCurvesHalfWay() {
    // The second ball stands one gap of 20 past 480, at 500 of the path's 1000 points.
    for (int i = 0; i < 2; ++i) PlaceChain(AddCurveOnPoints(ScreenPath(1000)), 480, 2, 20);
  }
};

// A boss that asks for its own reload.
class ReloadBoss : public Fayn::Boss {
 public:
  Fayn::Boss* Instantiate() override { return new ReloadBoss(*this); }
  int GetFrogReloadType() override { return 3; }
};

// Reaching the threshold takes it off the count and keeps the rest: 8 + 5 = 13, which against 10
// leaves 3 and one bonus ball. Without a curve to queue the ball on, the count stays at 13.
// Outside challenge mode it does not move from 8.
TEST_F(LevelRulesTest, ExplodedBallsQueueABonusBallAtEachThreshold) {
  struct Row {
    const char* mName;
    bool mChallenge;
    int mThreshold;
    int mBefore;
    int mCurves;
    int mAfter;
    int mBonusBalls;
  } kRows[] = {
      {"threshold reached", true, 10, 8, 2, 3, 1},
      {"below the threshold", true, 10, 0, 2, 5, 0},
      {"outside challenge mode", false, 10, 8, 2, 8, 0},
      {"no threshold", true, 0, 0, 2, 5, 0},
      {"no curves", true, 10, 8, 0, 13, 0},
  };
  for (const Row& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    NewBoard();
    Fayn::UserProfile aProfile;
    mGame->mProfile = &aProfile;
    mBoard->mGauntletMode = aRow.mChallenge;
    for (int i = 0; i < aRow.mCurves; ++i) AddCurveOnPoints(ScreenPath(100));
    Fayn::Level& aLevel = PlayLevel();
    aLevel.mMultThreshold = aRow.mThreshold;
    aLevel.mNumBallsExploded = aRow.mBefore;
    aLevel.IncNumBallsExploded(5);
    EXPECT_EQ(aLevel.mNumBallsExploded, aRow.mAfter);
    int aBonus = 0;
    // Summed over the curves, because the rule fixes how many balls are queued and not which curve
    // gets them.
    for (int i = 0; i < aLevel.mNumCurves; ++i) aBonus += aLevel.mCurveMgr[i]->mPendingBonusBalls;
    EXPECT_EQ(aBonus, aRow.mBonusBalls);
    // The profile counts the call, not its five balls, and does so in every row, even outside
    // challenge mode.
    EXPECT_EQ(aProfile.mExplosions, 1);
    // aProfile dies at the end of this pass, so the game must let go of it first.
    mGame->mProfile = nullptr;
  }
}

// The threshold grows by mNumForMultInc up to mMaxNumForMult: 2 + 2 = 4, then 4 + 2 = 6 is cut to
// 5. A second activation adds its time to what is left, 30 + 100 = 130, and the duration becomes
// that same sum.
TEST_F(LevelRulesTest, MultiplierRaisesItsThresholdAndStretchesItsTime) {
  mGame->mLevelMgr->mNumForMultInc = 2;
  mGame->mLevelMgr->mMaxNumForMult = 5;
  mGame->mLevelMgr->mMultiplierDuration = 100;
  Fayn::Level& aLevel = PlayLevel();
  aLevel.mMultThreshold = 2;
  aLevel.MultiplierActivated();
  EXPECT_EQ(aLevel.mMultThreshold, 4);
  EXPECT_EQ(aLevel.mMultTimer, 100);
  EXPECT_EQ(aLevel.mMultDuration, 100);
  aLevel.mMultTimer = 30;
  aLevel.MultiplierActivated();
  EXPECT_EQ(aLevel.mMultThreshold, 5);
  EXPECT_EQ(aLevel.mMultTimer, 130);
  EXPECT_EQ(aLevel.mMultDuration, 130);
}

TEST_F(LevelRulesTest, FruitComesFromThePointsTheChainsHaveReached) {
  TwoCurvesHalfWay();
  Fayn::Level& aLevel = PlayLevel();
  const int aReached = aLevel.mCurveMgr[0]->GetFarthestBallPercent(true);
  // Keeps aReached - 5 above zero, so the third point has a real distance on curve 1.
  ASSERT_GT(aReached, 10);
  Fayn::TreasurePoint aNear, aFar, aSecond;
  // A point qualifies at exactly the reached percentage; one more, as in aFar, is too far. A
  // distance left unset does not make a point a candidate for that curve, which is why curve 0
  // yields only index 0 and curve 1 only index 2.
  aNear.mDist[0] = aReached;        // reached by curve 0
  aFar.mDist[0] = aReached + 1;     // not yet
  aSecond.mDist[1] = aReached - 5;  // reached by curve 1
  aLevel.mTreasurePoints = {aNear, aFar, aSecond};

  // With the switch on, the random roll cannot refuse a fruit, so each row depends only on the
  // curve, the points and the hold.
  Fayn::gForceTreasure = true;
  struct Row {
    const char* mName;
    int mCurve;
    bool mHeld;
    bool mShown;
    int mIndex;  // -1: no fruit
  } kRows[] = {
      {"first curve", 0, false, false, 0},       {"second curve", 1, false, false, 2},
      {"a curve it lacks", 2, false, false, -1}, {"below -1", -2, false, false, -1},
      {"play held", 0, true, false, -1},
  };
  for (const Row& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    mBoard->mTreasurePoint = nullptr;
    mBoard->mTreasurePointIdx = -1;
    // Zeroed so that the FLT_MAX checked below must have been written by this call.
    mBoard->mTreasureDist1 = mBoard->mTreasureDist2 = 0;
    mBoard->mPlayHeld = aRow.mHeld;
    EXPECT_EQ(aLevel.CheckFruitActivation(aRow.mCurve), aRow.mIndex >= 0);
    EXPECT_EQ(mBoard->mTreasurePointIdx, aRow.mIndex);
    if (aRow.mIndex < 0) continue;
    // The board points into the level's own vector, so resizing mTreasurePoints while a fruit is
    // shown would leave that pointer dangling.
    EXPECT_EQ(mBoard->mTreasurePoint, &aLevel.mTreasurePoints[size_t(aRow.mIndex)]);
    EXPECT_EQ(mBoard->mTreasureDist1, FLT_MAX);
    EXPECT_EQ(mBoard->mTreasureDist2, FLT_MAX);
  }
  mBoard->mPlayHeld = false;

  // Curve -1 draws from the points of all curves. Forty draws make it practically certain that
  // both candidates turn up, and index 1, not yet reached, must stay out.
  std::set<int> aPicked;
  for (int i = 0; i < 40; ++i) {
    mBoard->mTreasurePoint = nullptr;
    ASSERT_TRUE(aLevel.CheckFruitActivation(-1));
    aPicked.insert(mBoard->mTreasurePointIdx);
  }
  EXPECT_EQ(aPicked, (std::set<int>{0, 2}));

  // Without the switch a shown fruit, and a frequency that allows no roll, give none.
  Fayn::gForceTreasure = false;
  // The last draw of the loop left mTreasurePoint set, which is the shown fruit that blocks this
  // call.
  EXPECT_FALSE(aLevel.CheckFruitActivation(-1));
  mBoard->mTreasurePoint = nullptr;
  aLevel.mTreasureFreq = 0;
  EXPECT_FALSE(aLevel.CheckFruitActivation(-1));
  // A frequency of 1 is a one in one chance, so the result is certain without the switch.
  aLevel.mTreasureFreq = 1;
  EXPECT_TRUE(aLevel.CheckFruitActivation(-1));
}

// Type 2 needs all of it together: zone 1, level 1, no challenge mode and hint 1 unseen. Otherwise
// the answer is -1, unless a boss supplies its own type.
TEST_F(LevelRulesTest, ReloadTypeGuidesTheFirstLevelUntilItsHintIsSeen) {
  struct Row {
    const char* mName;
    bool mSeen;
    bool mChallenge;
    int mZone;
    int mNumInZone;
    bool mBoss;
    int mExpected;
  } kRows[] = {
      {"first level, hint unseen", false, false, 1, 1, false, 2},
      {"first level, hint seen", true, false, 1, 1, false, -1},
      {"first level in challenge mode", false, true, 1, 1, false, -1},
      {"second level", false, false, 1, 2, false, -1},
      {"another zone", false, false, 2, 1, false, -1},
      {"the boss decides", true, false, 3, 10, true, 3},
  };
  for (const Row& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    NewBoard();
    Fayn::UserProfile aProfile;
    if (aRow.mSeen) aProfile.MarkHintAsSeen(1);
    mGame->mProfile = &aProfile;
    mBoard->mGauntletMode = aRow.mChallenge;
    Fayn::Level& aLevel = PlayLevel();
    aLevel.mZone = aRow.mZone;
    aLevel.mNumInZone = aRow.mNumInZone;
    // The level deletes its bosses through mPrimaryBoss and mSecondaryBoss, while mBoss only marks
    // the active one, so a new boss has to be stored in both places.
    if (aRow.mBoss) aLevel.mPrimaryBoss = aLevel.mBoss = new ReloadBoss();
    EXPECT_EQ(aLevel.GetFrogReloadType(), aRow.mExpected);
    mGame->mProfile = nullptr;
  }
}

// Only end sequence 2 restricts turning. There the frog turns in states -1 and 13, provided a boss
// exists with health above 0; state 5 stops it even with the boss alive.
TEST_F(LevelRulesTest, FrogTurnsOnTheLastSequenceOnlyWhileTheBossLives) {
  struct Row {
    const char* mName;
    int mEndSequence;
    int mState;
    float mHealth;  // below 0: no boss
    bool mExpected;
  } kRows[] = {
      {"other sequence", 3, 5, -1, true}, {"scene off, boss alive", 2, -1, 50, true},
      {"play resumed", 2, 13, 50, true},  {"scene running", 2, 5, 50, false},
      {"boss dead", 2, -1, 0, false},     {"no boss", 2, -1, -1, false},
  };
  for (const Row& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    NewBoard();
    Fayn::Level& aLevel = PlayLevel();
    aLevel.mEndSequence = aRow.mEndSequence;
    aLevel.mFinalBossState = aRow.mState;
    // A health of 0 still creates a boss, a dead one, which is a different case from having none.
    if (aRow.mHealth >= 0) {
      aLevel.mPrimaryBoss = aLevel.mBoss = new Support::TestBoss();
      aLevel.mBoss->SetHP(aRow.mHealth);
    }
    EXPECT_EQ(aLevel.CanRotateFrog(), aRow.mExpected);
  }
}

// Health carries over unchanged, but the position arrives in whole pixels with the fraction
// dropped: 120.7 gives 120, not 121.
TEST_F(LevelRulesTest, SecondaryBossTakesOverWhereThePrimaryStood) {
  Fayn::Level& aLevel = PlayLevel();
  auto* aPrimary = new Support::TestBoss();
  aPrimary->SetXY(120.7f, 80.2f);
  aPrimary->SetHP(40);
  aLevel.mPrimaryBoss = aLevel.mBoss = aPrimary;
  aLevel.SwitchToSecondaryBoss();
  EXPECT_EQ(aLevel.mBoss, aPrimary) << "no secondary boss: nothing changes";

  auto* aSecondary = new Support::TestBoss();
  aLevel.mSecondaryBoss = aSecondary;
  aLevel.SwitchToSecondaryBoss();
  EXPECT_EQ(aLevel.mBoss, aSecondary);
  EXPECT_EQ(aSecondary->GetHP(), 40);
  EXPECT_EQ(aSecondary->GetX(), 120);
  EXPECT_EQ(aSecondary->GetY(), 80);
}

// The test squares are 88 on a side, so centres 87 apart overlap by one pixel and 88 apart merely
// share an edge, which does not count. The link is stored on the hidden hole and names the visible
// one; the visible hole's own list stays empty.
TEST_F(LevelRulesTest, HiddenHolesLinkTheVisibleSkullsTheyOverlap) {
  struct Row {
    const char* mName;
    int mDx;
    int mDy;
    bool mSecondVisible;
    bool mLinked;
  } kRows[] = {
      {"same place", 0, 0, false, true},
      {"87 apart", 87, 0, false, true},
      {"88 apart: the shrunk squares touch", 88, 0, false, false},
      {"90 apart", 0, 90, false, false},
      {"both visible", 0, 0, true, false},
  };
  for (const Row& aRow : kRows) {
    SCOPED_TRACE(aRow.mName);
    NewBoard();
    Fayn::Level& aLevel = PlayLevel();
    aLevel.mHoleMgr->PlaceHole(0, 300, 200, 0, true);
    aLevel.mHoleMgr->PlaceHole(1, 300 + aRow.mDx, 200 + aRow.mDy, 0, aRow.mSecondVisible);
    aLevel.SetupHiddenHoles();
    aLevel.SetupHiddenHoles();  // a second set-up keeps one link
    EXPECT_EQ(aLevel.mHoleMgr->GetHole(1)->mLinks,
              aRow.mLinked ? std::vector<int32_t>{0} : std::vector<int32_t>{});
    EXPECT_TRUE(aLevel.mHoleMgr->GetHole(0)->mLinks.empty());
    if (!aRow.mLinked) continue;
    // Opening the hidden hole has to reach hole 0 through the link, since that is the skull the
    // player sees.
    aLevel.mHoleMgr->SetPctOpen(1, 0.6f);
    EXPECT_FLOAT_EQ(aLevel.mHoleMgr->GetHole(0)->GetPctOpen(), 0.6f) << "the shared skull opens";
  }
}

TEST_F(LevelRulesTest, SkippingTheLightTrailLetsBallsIn) {
  Fayn::CurveMgr& aFirst = AddCurveOnPoints(ScreenPath(100));
  Fayn::CurveMgr& aSecond = AddCurveOnPoints(ScreenPath(100));
  Fayn::Level& aLevel = PlayLevel();
  // gAddBalls is a global, so it is set to a known value before checking that a skip without a
  // trail leaves it alone.
  Fayn::gAddBalls = false;
  aLevel.SkipInitialPathHilite();
  EXPECT_FALSE(Fayn::gAddBalls) << "no trail to skip";

  // A trail on one curve is enough for the level to report it, and the skip clears both the flag
  // and the sparkles left on that curve.
  aSecond.mPathHilite = true;
  aSecond.mPathSparkles.resize(3);
  EXPECT_TRUE(aLevel.DoingInitialPathHilite());
  aLevel.SkipInitialPathHilite();
  EXPECT_TRUE(Fayn::gAddBalls);
  EXPECT_FALSE(aLevel.DoingInitialPathHilite());
  EXPECT_TRUE(aSecond.mPathSparkles.empty());
  EXPECT_FALSE(aFirst.mPathHilite);
}

TEST_F(LevelRulesTest, QueriesOverTheCurves) {
  Fayn::Level& aLevel = PlayLevel();
  // Has to come before the curves are added, as it covers the empty level.
  EXPECT_TRUE(aLevel.CanCompactCurves()) << "no curves";
  TwoCurvesHalfWay();
  aLevel.mCurveMgr[0]->mCurveDesc->mNumBalls = 30;
  aLevel.mCurveMgr[1]->mCurveDesc->mNumBalls = 12;
  EXPECT_EQ(aLevel.GetMaxBallsForLevel(), 42);
  EXPECT_EQ(aLevel.GetOwningCurve(aLevel.mCurveMgr[1]->mBallList.back()), 1);
  Fayn::Ball aLoose;
  // A ball that is in no curve's list belongs to no curve.
  EXPECT_EQ(aLevel.GetOwningCurve(&aLoose), -1);

  aLevel.TemporarilySpeedUpCurves(0.7f, 50);
  // The level keeps the timer while the extra speed is written to the curves.
  EXPECT_EQ(aLevel.mSpeedUpTimer, 50);
  EXPECT_FLOAT_EQ(aLevel.mCurveMgr[1]->mExtraSpeed, 0.7f);

  // The colour count comes from the current challenge values and is copied into every curve's
  // description.
  Fayn::gDDS->mCurGauntletVals.mColors = 6;
  aLevel.UpdateChallengeModeDifficulty();
  EXPECT_EQ(aLevel.mCurveMgr[0]->mCurveDesc->mNumColors, 6);
  EXPECT_EQ(aLevel.mCurveMgr[1]->mCurveDesc->mNumColors, 6);

  // Asked before a boss is set, to cover the answer of 0 without one.
  EXPECT_EQ(aLevel.GetBossBombDelay(), 0);
  auto* aShooter = new Support::TestBoss();
  aShooter->mBombDelay = 77;
  aLevel.mPrimaryBoss = aLevel.mBoss = aShooter;
  EXPECT_EQ(aLevel.GetBossBombDelay(), 77);

  EXPECT_EQ(aLevel.GetBarPercent(), 0) << "no target";
  aLevel.mBarTarget = 200;
  aLevel.mBarValue = 50;
  // The result is a fraction, 50 / 200 = 0.25, and a target of 0 answers 0 instead of dividing.
  EXPECT_FLOAT_EQ(aLevel.GetBarPercent(), 0.25f);
}

TEST_F(LevelRulesTest, MenuButtonTakesItsTwoCels) {
  Fayn::Image* anImage = InstallImage(Fayn::IMAGE_GUI_MENU_BUTTON_ID, 1, 2);
  Fayn::ButtonWidget aButton(1, nullptr);
  PlayLevel().SetupMenuButtonImages(&aButton);
  EXPECT_EQ(aButton.mButtonImage, anImage);
  EXPECT_EQ(aButton.mOverImage, anImage);
  EXPECT_EQ(aButton.mNormalRect, anImage->GetCelRect(0));
  EXPECT_EQ(aButton.mOverRect, anImage->GetCelRect(1));
  // Guards against both rectangles being equal, for instance both empty, which the two checks
  // above would let through.
  EXPECT_NE(aButton.mNormalRect, aButton.mOverRect);
}

}  // namespace
