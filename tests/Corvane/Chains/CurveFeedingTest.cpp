// Feeding a curve with a seeded generator: the colour rule's repeats, clumps and singles, the colour-count
// clamp, the tutorial's pattern, and rolling pending balls onto the curve with boss bombs.
#include "Support/PlayfieldFixture.h"
#include "Support/TestBoss.h"

#include "Corvane/App/UserProfile.h"
#include "Corvane/Bosses/Boss.h"

#include "BorlLib/SafeRand.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Fayn::Ball;
using Fayn::CurveMgr;

class CurveFeedingTest : public ChainScenarioTest {
 protected:
  CurveMgr& MakeCurve(int thePoints = 600) { return AddCurveOnPoints(ScreenPath(thePoints)); }

  static void AddPending(CurveMgr& theCurve, const std::vector<int>& theColors) {
    for (int aColor : theColors) {
      auto* aBall = new Ball();
      aBall->SetColorType(aColor);
      theCurve.AddPendingBall(aBall);
    }
  }

  // The colours of the pending list, next first.
  static std::vector<int> PendingColors(CurveMgr& theCurve) {
    std::vector<int> aColors;
    for (Ball* aBall : theCurve.mPendingBalls) aColors.push_back(aBall->GetColorType());
    return aColors;
  }

  // Lengths of the runs of equal colour, in feeding order.
  static std::vector<int> RunLengths(const std::vector<int>& theColors) {
    std::vector<int> aRuns;
    for (size_t i = 0; i < theColors.size(); ++i) {
      if (i == 0 || theColors[i] != theColors[i - 1]) aRuns.push_back(0);
      ++aRuns.back();
    }
    return aRuns;
  }
};

TEST_F(CurveFeedingTest, ColourRuleAsATable) {
  struct Case {
    const char* mName;
    int mRepeat;
    int mClumps;
    int mSingles;
    int mColors;
    std::vector<int> mPending;  // before feeding
    int mFeed;
    std::function<void(const std::vector<int>& theFed)> mCheck;  // the colours fed, oldest first
  };
  const Case kCases[] = {
      {"repeat 100 with max clumps 1 never repeats once a ball exists",
       100,
       1,
       10,
       4,
       {2},
       100,
       [](const std::vector<int>& c) {
         for (size_t i = 1; i < c.size(); ++i) ASSERT_NE(c[i], c[i - 1]) << i;
         EXPECT_NE(c[0], 2);
       }},
      {"max singles 0 doubles every newest single",
       -1,
       10,
       0,
       4,
       {},
       101,
       [](const std::vector<int>& c) {
         const std::vector<int> aRuns = RunLengths(c);
         // The first ball has nothing behind it to make it a single; every later run is a pair.
         EXPECT_EQ(aRuns.front(), 1);
         for (size_t i = 1; i < aRuns.size(); ++i) EXPECT_EQ(aRuns[i], 2) << i;
       }},
      {"max singles 10 switches the single control off",
       -1,
       10,
       10,
       4,
       {},
       100,
       [](const std::vector<int>& c) {
         for (int aRun : RunLengths(c)) EXPECT_EQ(aRun, 1);
       }},
      {"max singles 3 lets at most three of the newest ten runs be singles",
       -1,
       10,
       3,
       4,
       {},
       200,
       [](const std::vector<int>& c) {
         const std::vector<int> aRuns = RunLengths(c);
         // The first run is never looked at as a single (nothing followed it when the next ball came).
         for (size_t i = 11; i + 1 < aRuns.size(); ++i) {
           int aSingles = 0;
           for (size_t k = i - 10; k < i; ++k) aSingles += aRuns[k] == 1;
           EXPECT_LE(aSingles, 3) << i;
         }
       }},
      {"a colour count of 0 feeds one colour and never hangs",
       -1,
       10,
       10,
       0,
       {},
       50,
       [](const std::vector<int>& c) {
         for (int aColor : c) EXPECT_EQ(aColor, 0);
       }},
      {"one colour keeps it",
       0,
       1,
       10,
       1,
       {},
       50,
       [](const std::vector<int>& c) {
         for (int aColor : c) EXPECT_EQ(aColor, 0);
       }},
      {"a colour count above 6 feeds the six colours",
       -1,
       10,
       10,
       40,
       {},
       300,
       [](const std::vector<int>& c) {
         std::set<int> aSeen(c.begin(), c.end());
         EXPECT_EQ(aSeen, (std::set<int>{0, 1, 2, 3, 4, 5}));
       }},
      {"a pending colour beyond the count is not repeated",
       100,
       10,
       10,
       3,
       {5},
       1,
       [](const std::vector<int>& c) {
         EXPECT_GE(c[0], 0);
         EXPECT_LT(c[0], 3);
       }},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    NewBoard();
    CurveMgr& aCurve = MakeCurve();
    aCurve.mCurveDesc->mBallRepeat = aCase.mRepeat;
    aCurve.mCurveDesc->mMaxClumps = aCase.mClumps;
    aCurve.mCurveDesc->mMaxSingles = aCase.mSingles;
    aCurve.mCurveDesc->mNumColors = aCase.mColors;
    StartDifficulty();
    AddPending(aCurve, aCase.mPending);
    for (int i = 0; i < aCase.mFeed; ++i) aCurve.AddPendingBall();
    std::vector<int> aFed = PendingColors(aCurve);
    aFed.erase(aFed.begin(), aFed.begin() + std::ptrdiff_t(aCase.mPending.size()));
    ASSERT_EQ(aFed.size(), size_t(aCase.mFeed));
    aCase.mCheck(aFed);
  }
}

TEST_F(CurveFeedingTest, FirstColourIsTheLevelsDrawAndCountsStopFeeding) {
  Fayn::SRand(kSeed);
  const int aFirstDraw = BorlLib::SafeRand() % 4;
  NewBoard();  // seeded again
  CurveMgr& aCurve = MakeCurve();
  aCurve.mCurveDesc->mBallRepeat = 100;
  aCurve.mCurveDesc->mMaxClumps = 10;
  aCurve.mCurveDesc->mNumBalls = 3;
  StartDifficulty();
  aCurve.AddPendingBall();
  // With nothing before it, the previous colour is the level's draw, and a repeat of 100 keeps it.
  EXPECT_EQ(aCurve.mPendingBalls.back()->GetColorType(), aFirstDraw);
  EXPECT_FALSE(aCurve.mStopAddingBalls);
  aCurve.AddPendingBall();
  aCurve.AddPendingBall();
  EXPECT_EQ(aCurve.mNumBallsCreated, 3);
  EXPECT_TRUE(aCurve.mStopAddingBalls);
}

TEST_F(CurveFeedingTest, PendingMatchesAndSinglesCountTheNewestRuns) {
  struct Case {
    std::vector<int> mChain;    // rearmost first
    std::vector<int> mPending;  // next first
    int mMatches;
    int mSingles1;
    int mSingles10;
  };
  const Case kCases[] = {
      {{}, {}, 0, 0, 0},
      {{1, 1, 2}, {}, 2, 0, 0},         // counted from the chain's rear forwards
      {{3, 3}, {0, 3}, 1, 1, 2},        // newest single followed by another colour
      {{3, 3}, {3, 3}, 2, 0, 0},        // the pending run does not go on into the chain
      {{2}, {0, 1, 0, 1, 1}, 2, 0, 3},  // runs: 11 0 1 0 2: singles 0, 1, 0
      {{}, {4}, 1, 0, 0},               // a single with nothing behind it is not counted
  };
  for (const Case& aCase : kCases) {
    NewBoard();
    CurveMgr& aCurve = MakeCurve();
    PlaceChain(aCurve, 100, int(aCase.mChain.size()), 40,
               aCase.mChain.empty() ? std::vector<int>{0} : aCase.mChain);
    AddPending(aCurve, aCase.mPending);
    EXPECT_EQ(aCurve.GetNumPendingMatches(), aCase.mMatches) << ::testing::PrintToString(aCase.mPending);
    EXPECT_EQ(aCurve.GetNumPendingSingles(1), aCase.mSingles1) << ::testing::PrintToString(aCase.mPending);
    EXPECT_EQ(aCurve.GetNumPendingSingles(10), aCase.mSingles10) << ::testing::PrintToString(aCase.mPending);
  }
}

TEST_F(CurveFeedingTest, TutorialPatternOnTheFirstLevelUntilTheHintIsSeen) {
  // The display runs in 3D here, so the pattern starts at the 30th ball: chain size -> colour, -1 for the
  // normal rule (which repeats the rearmost colour 3 with a repeat of 100).
  const std::pair<int, int> kCases[] = {{28, 3}, {29, 1}, {30, 2}, {34, 2}, {35, 0}, {36, 3}};
  Fayn::UserProfile aProfile;
  for (bool hasSeenHint : {false, true}) {
    for (auto [aChainSize, anExpected] : kCases) {
      NewBoard();
      mGame->mProfile = &aProfile;
      if (hasSeenHint) aProfile.MarkHintAsSeen(1);
      PlayLevel().mZone = 1;
      PlayLevel().mNumInZone = 1;
      CurveMgr& aCurve = MakeCurve(2000);
      aCurve.mCurveDesc->mBallRepeat = 100;
      aCurve.mCurveDesc->mMaxClumps = 100;
      StartDifficulty();
      PlaceChain(aCurve, 30, aChainSize, 34, {3});
      aCurve.AddPendingBall();
      EXPECT_EQ(aCurve.mPendingBalls.back()->GetColorType(), hasSeenHint ? 3 : anExpected)
          << aChainSize << (hasSeenHint ? " hint seen" : "");
    }
  }
  mGame->mProfile = nullptr;
}

TEST_F(CurveFeedingTest, AddBallRollsInWhenThereIsRoom) {
  struct Case {
    const char* mName;
    float mRear;  // rearmost chain ball's index; below 0: empty chain
    float mSpeed;
    size_t mChainAfter;
    size_t mPendingAfter;
    float mNewRear;  // index of the rearmost ball afterwards
  };
  const Case kCases[] = {
      {"empty chain: the ball enters at point 1", -1, 0.5f, 1, 2, 1.0f},
      {"a slow chain still at the entry keeps the ball pending", 1.0f, 0.5f, 1, 3, 1.0f},
      {"a slow chain that touches the entry ball keeps it pending", 30.0f, 0.5f, 1, 3, 30.0f},
      {"a slow chain with room behind it", 40.0f, 0.5f, 2, 2, 1.0f},
      {"a fast chain near the entry takes the ball right behind it", 20.0f, 20.0f, 2, 2, 20 - 34.001f},
      // 60 - 34.001 lies past point 1, so the next ball comes in in the same update.
      {"a fast chain far in takes two balls at once", 60.0f, 58.0f, 3, 1, 60 - 2 * 34.001f},
  };
  for (const Case& aCase : kCases) {
    SCOPED_TRACE(aCase.mName);
    NewBoard();
    CurveMgr& aCurve = MakeCurve();
    if (aCase.mRear >= 0) PlaceChain(aCurve, aCase.mRear, 1, 40);
    for (int i = 0; i < 3; ++i) aCurve.AddPendingBall();
    aCurve.mCurSpeed = aCase.mSpeed;
    aCurve.AddBall();
    EXPECT_EQ(aCurve.mBallList.size(), aCase.mChainAfter);
    EXPECT_EQ(aCurve.mPendingBalls.size(), aCase.mPendingAfter);
    EXPECT_NEAR(aCurve.mBallList.front()->GetWayPoint(), aCase.mNewRear, 1e-3);
    Ball* aRear = aCurve.mBallList.front();
    if (aCase.mChainAfter > (aCase.mRear >= 0 ? 1u : 0u)) {
      EXPECT_EQ(aRear->mCurve, &aCurve);
      EXPECT_EQ(aRear->GetSuckCount(), 0);
      EXPECT_TRUE(aRear->mNeedCheckCollision);
    }
  }

  // With feeding off nothing enters; with feeding stopped an empty pending list stays empty.
  NewBoard();
  CurveMgr& aCurve = MakeCurve();
  Fayn::gAddBalls = false;
  aCurve.AddBall();
  EXPECT_TRUE(aCurve.mBallList.empty());
  EXPECT_TRUE(aCurve.mPendingBalls.empty());
  Fayn::gAddBalls = true;
  aCurve.mStopAddingBalls = true;
  aCurve.AddBall();
  EXPECT_TRUE(aCurve.mBallList.empty());
  EXPECT_TRUE(aCurve.mPendingBalls.empty());
}

// A boss that holds the chains back.
class HoldingBoss : public Fayn::Boss {
 public:
  Fayn::Boss* Instantiate() override { return new HoldingBoss(*this); }
  bool CanAdvanceBalls() override { return false; }
};

TEST_F(CurveFeedingTest, BossBombAtCountdownOneAndAHoldingBossFeedsNothing) {
  CurveMgr& aCurve = MakeCurve();
  auto* aBoss = new Support::TestBoss();
  aBoss->mBombFreqMin = 5;
  aBoss->mBombFreqMax = 8;
  aBoss->mBombDuration = 700;
  PlayLevel().mPrimaryBoss = PlayLevel().mBoss = aBoss;
  aCurve.mBossBombCountdown = 2;
  aCurve.AddBall();
  EXPECT_EQ(aCurve.mBallList.front()->GetPowerOrDestType(), Fayn::PowerType_None);
  EXPECT_EQ(aCurve.mBossBombCountdown, 1);

  aCurve.mBallList.front()->mWayPoint = 40;  // room for the next
  aCurve.AddBall();
  Ball* aBomb = aCurve.mBallList.front();
  EXPECT_EQ(aBomb->GetDestPowerType(), Fayn::PowerType_Bomb);  // fading in
  EXPECT_EQ(aBomb->GetPowerCount(), 700);
  EXPECT_GE(aCurve.mBossBombCountdown, 5);
  EXPECT_LE(aCurve.mBossBombCountdown, 8);

  NewBoard();
  CurveMgr& aHeld = MakeCurve();
  auto* aHolder = new HoldingBoss();
  PlayLevel().mPrimaryBoss = PlayLevel().mBoss = aHolder;
  aHeld.AddBall();
  EXPECT_TRUE(aHeld.mBallList.empty());
  EXPECT_TRUE(aHeld.mPendingBalls.empty());
}

}  // namespace
