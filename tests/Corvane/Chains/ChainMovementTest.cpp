// A chain update by update: the roll-in, the target speed and its danger ramp, pushing, the hold, the
// frozen board, the clear-curve bonus, balls leaving at either end, warnings, the light trail and the
// pour into the hole, each a scenario on one curve.
#include "Support/PlayfieldFixture.h"

#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Effects/Bubble.h"
#include "Corvane/Levels/LevelMgr.h"

#include "BorlLib/MathUtils.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

using Fayn::CurveMgr;
using Fayn::CurveTuning;
using Records = std::vector<TickRecord>;

// Scenarios start a curve, put it in a known state with Cruise(), run a fixed number of updates
// and then judge the per-update records. Records are indexed from 0 while mTick counts from 1, so
// r[99] is tick 100; index checks and TicksOf() checks therefore differ by one for the same
// update.
class ChainMovementTest : public ChainScenarioTest {
 protected:
  // A chain already cruising at theSpeed, not fed any more: theCount balls from theRear, theGap apart.
  static void Cruise(CurveMgr& c, float theSpeed, float theRear, int theCount = 1, float theGap = 34) {
    // This is a global switch, so it outlasts the call. A scenario that needs fresh balls at the
    // entry has to set up its chain without Cruise().
    Fayn::gAddBalls = false;
    PlaceChain(c, theRear, theCount, theGap);
    c.mCruisingSpeed = true;
    // Overwrites the roll-in speed the curve started with, so the first recorded speed depends
    // only on the value given here and the target the scenario sets up.
    c.mCurSpeed = theSpeed;
    // The front of the rear run: the foremost ball when they touch.
    const bool isTouching = theGap <= float(2 * Fayn::GetDefaultBallRadius());
    // The chain is placed by hand, so the front of the pushed run has to be stated as well. Three
    // balls from 700 with gap 34 give 700 + 2 x 34 = 768; with gap 100 the rear ball is a run of
    // its own and the front is simply theRear.
    c.mPushFrontPoint = BorlLib::TruncToInt(theRear + (isTouching ? theGap * float(theCount - 1) : 0));
  }
  // A tick is listed once per play, so two plays of the sound in one update give a repeated entry
  // and fail an exact comparison with distinct ticks.
  static std::vector<int> TicksOf(const Records& r, int theSound) {
    std::vector<int> aTicks;
    for (const TickRecord& t : r)
      for (int k = 0; k < t.Plays(theSound); ++k) aTicks.push_back(t.mTick);
    return aTicks;
  }
};

TEST_F(ChainMovementTest, SpeedRules) {
  // Each entry gives a name, a change to the plain tuning or nullptr, the number of path points, a
  // setup step, the number of updates to run and a check on the records. The setup step sees a
  // curve that has already started, and the check sees the curve as the last update left it.
  const Scenario kScenarios[] = {
      {"roll-in: 50 % of 1000 points at 0.5 starts at 9.9 and cruises within 0.1 after about D points",
       [](CurveTuning& t) { t.mStartDistance = 50; }, 1000,
       [](CurveMgr& c) {
         // Speeds from 9.9 down to 0.5 in steps of 0.1 are 95 values averaging 5.2, which add up
         // to 494 points, just under half of the 1000-point path.
         EXPECT_FLOAT_EQ(c.mCurSpeed, 9.9f);
         EXPECT_FALSE(c.HasReachedCruisingSpeed());
       },
       120,
       [](const Records& r, CurveMgr&) {
         size_t aCruise = 0;
         while (aCruise < r.size() && !r[aCruise].mCurves[0].mCruising) ++aCruise;
         // Guards the indexing below: if the chain had not begun to cruise within the 120 updates,
         // r[aCruise] would lie past the end of the records.
         ASSERT_LT(aCruise, r.size());
         for (size_t i = 1; i <= aCruise; ++i)
           EXPECT_NEAR(r[i - 1].mCurves[0].mSpeed - r[i].mCurves[0].mSpeed, 0.1f, 1e-4) << i;
         EXPECT_LT(r[aCruise].mCurves[0].mSpeed - 0.5f, 0.1f);
         EXPECT_GT(r[aCruise].mCurves[0].mSpeed, 0.4f);
         // Slowing from 9.9 covered about the start distance, less the room each new ball takes to catch up.
         EXPECT_GT(r[aCruise].mCurves[0].mPositions.back(), 420);
         EXPECT_LT(r[aCruise].mCurves[0].mPositions.back(), 510);
         for (size_t i = aCruise; i < r.size(); ++i) EXPECT_TRUE(r[i].mCurves[0].mCruising);
       }},
      {"at the danger point the speed falls to the target divided by the slow factor",
       [](CurveTuning& t) { t.mSpeed = 1.0f; }, 1000, [](CurveMgr& c) { Cruise(c, 1.0f, 400); }, 40,
       [](const Records& r, CurveMgr& c) {
         // The front stands exactly on the danger point, so this also pins the boundary: 400
         // itself already counts as danger, while a later scenario shows that 399 does not.
         EXPECT_EQ(c.mDangerPoint, 400);
         // The target is 1.0 / 4 = 0.25, but the speed drops by only 0.1 an update. It passes 0.9
         // first and needs eight updates to settle, well within the 40 run here.
         EXPECT_FLOAT_EQ(r[0].mCurves[0].mSpeed, 0.9f);
         EXPECT_FLOAT_EQ(r.back().mCurves[0].mSpeed, 0.25f);
         for (const TickRecord& t : r) EXPECT_TRUE(t.mRollingInDanger) << t.mTick;
       }},
      {"half way down the slow distance the speed is half way between",
       [](CurveTuning& t) { t.mSpeed = 1.0f; }, 1000, [](CurveMgr& c) { Cruise(c, 0.625f, 300); }, 2,
       [](const Records& r, CurveMgr&) {
         // The full speed is 1.0 and the slowed one 0.25, so the midpoint is (1.0 + 0.25) / 2 =
         // 0.625. The chain starts at that speed, so any other target would show as a change in
         // these two updates.
         EXPECT_FLOAT_EQ(r[0].mCurves[0].mSpeed, 0.625f);
         EXPECT_FLOAT_EQ(r[1].mCurves[0].mSpeed, 0.625f);
         EXPECT_FALSE(r[0].mRollingInDanger);
       }},
      {"a slow factor of 0 counts as 1", [](CurveTuning& t) { t.mSpeed = 1.0f, t.mSlowFactor = 0; }, 1000,
       [](CurveMgr& c) { Cruise(c, 1.0f, 450); }, 10,
       [](const Records& r, CurveMgr&) {
         // The chain is inside the danger zone, where the target is divided by the factor.
         // Dividing by 0 would give no usable speed; counting it as 1 leaves the target at 1.0, so
         // ten updates move the ball from 450 to 460.
         for (const TickRecord& t : r) EXPECT_FLOAT_EQ(t.mCurves[0].mSpeed, 1.0f) << t.mTick;
         EXPECT_NEAR(r.back().mCurves[0].mPositions[0], 460, 1e-3);
       }},
      {"a negative slow factor counts as 1", [](CurveTuning& t) { t.mSpeed = 1.0f, t.mSlowFactor = -3; },
       1000, [](CurveMgr& c) { Cruise(c, 1.0f, 450); }, 10,
       [](const Records& r, CurveMgr&) {
         // Used as given, -3 would turn the target negative and drive the chain backwards.
         for (const TickRecord& t : r) EXPECT_FLOAT_EQ(t.mCurves[0].mSpeed, 1.0f) << t.mTick;
       }},
      {"a slow-down divides the target by 4", [](CurveTuning& t) { t.mSpeed = 1.0f; }, 3000,
       [](CurveMgr& c) {
         // At 100 of 3000 points the chain is far from the danger zone, so the slow timer alone
         // accounts for the drop to a quarter.
         Cruise(c, 1.0f, 100);
         c.mSlowTimer = 1000;
       },
       30,
       [](const Records& r, CurveMgr& c) {
         EXPECT_FLOAT_EQ(r.back().mCurves[0].mSpeed, 0.25f);
         // The timer loses one per update: 1000 - 30 = 970.
         EXPECT_EQ(c.mSlowTimer, 970);
       }},
      {"the level's hurry pushes the rear run until it passes the start distance", nullptr, 3000,
       [](CurveMgr& c) {
         Cruise(c, 0.5f, 700, 3, 34);  // front at 768; the start distance is 30 % of 3000 = 900
         c.mLevel->mHurryAmt = 2;
       },
       80,
       [](const Records& r, CurveMgr&) {
         // The first update finds the run short of the start distance; from the next one on it moves 2.5
         // a tick until its front reaches 900, then 0.5 again.
         for (size_t i = 1; i < r.size(); ++i) {
           // The speed of an update follows from where the previous one left the front, so the
           // step is judged against record i - 1. From 768 the front needs a little over 50
           // updates to pass 900, which leaves part of the 80 to show the return to 0.5.
           const float aStep = r[i].mCurves[0].mPositions[0] - r[i - 1].mCurves[0].mPositions[0];
           const bool wasShort = r[i - 1].mCurves[0].mPositions.back() < 900;
           EXPECT_NEAR(aStep, wasShort ? 2.5f : 0.5f, 1e-3) << i;
         }
         EXPECT_GT(r.back().mCurves[0].mPositions.back(), 900);
       }},
      {"suck mode: a speedy rear ball races to close the gap, then calms down on contact", nullptr, 3000,
       [](CurveMgr& c) {
         Cruise(c, 0.5f, 100, 2, 100);
         c.mLevel->mSuckMode = true;
         c.mStopAddingBalls = true;
         c.mBallList.front()->SetSpeedy(true);
       },
       40,
       [](const Records& r, CurveMgr& c) {
         // The racing speed is a tenth of the distance to the next ball. The rear ball has already
         // moved by its cruising 0.5 when this is measured, hence 200 - 100.5 = 99.5 and a speed
         // of 9.95.
         EXPECT_FLOAT_EQ(r[0].mCurves[0].mSpeed, (200 - 100.5f) / 10);
         EXPECT_FLOAT_EQ(r.back().mCurves[0].mSpeed, 0.5f);
         EXPECT_FALSE(c.mBallList.front()->GetSpeedy());
         EXPECT_TRUE(c.mBallList.front()->GetCollidesWithNext());
       }},
      {"a frozen board neither moves nor slows the chain", [](CurveTuning& t) { t.mStartDistance = 50; },
       1000, [](CurveMgr& c) { c.mBoard->mPlayHeld = true; }, 20,
       [](const Records& r, CurveMgr&) {
         for (const TickRecord& t : r) {
           // A chain still rolling in would lose 0.1 in every update, so an unchanged 9.9 shows
           // that the slowing is held as well as the movement.
           EXPECT_FLOAT_EQ(t.mCurves[0].mSpeed, 9.9f) << t.mTick;
           EXPECT_EQ(t.mCurves[0].mPositions, std::vector<float>{1.0f}) << t.mTick;
         }
       }},
      {"when the hold runs out the chain starts from rest, gaining 0.005 an update",
       [](CurveTuning& t) { t.mSpeed = 1.0f; }, 3000,
       [](CurveMgr& c) {
         Cruise(c, 1.0f, 100);
         c.mHoldTimer = 5;
       },
       10,
       [](const Records& r, CurveMgr&) {
         // The timer of 5 reaches zero in the fifth update, and the chain already moves in that
         // one. Only the first four records show it at rest.
         for (int i = 0; i < 4; ++i) EXPECT_EQ(r[size_t(i)].mCurves[0].mPositions[0], 100.0f) << i;
         EXPECT_NEAR(r[4].mCurves[0].mSpeed, 0.005f, 1e-6);
         EXPECT_NEAR(r[4].mCurves[0].mPositions[0], 100.005f, 1e-4);
         // The fifth to the tenth update are six gains of 0.005, which makes 0.03. The cruising
         // speed of 1.0 set before the hold is not resumed at once.
         EXPECT_NEAR(r[9].mCurves[0].mSpeed, 0.03f, 1e-5);
       }},
  };
  for (const Scenario& s : kScenarios) RunScenario(s);
}

TEST_F(ChainMovementTest, PushingClicksOncePerNewContact) {
  // Touching needs a distance strictly below 34. After 33 updates the rear ball is at 166, exactly
  // 34 short of the ball at 200, so contact comes with the 34th. The second ball then has to get
  // past 266 to touch the one at 300, which happens in update 67.
  RunScenario({"three balls far apart", [](CurveTuning& t) { t.mSpeed = 2.0f; }, 3000,
               [](CurveMgr& c) { Cruise(c, 2.0f, 100, 3, 100); }, 150,
               [](const Records& r, CurveMgr&) {
                 // The rear ball reaches the second (100 points ahead, 34 for the two radii) in its 34th
                 // update and the pushed pair the third 33 updates later.
                 EXPECT_EQ(TicksOf(r, Fayn::SOUND_BALLCLICK1), (std::vector<int>{34, 67}));
                 const std::vector<float>& p = r.back().mCurves[0].mPositions;
                 EXPECT_FLOAT_EQ(p[1], p[0] + 34);
                 EXPECT_FLOAT_EQ(p[2], p[1] + 34);
                 // 150 updates at 2.0 cover 300 points from 100: pushing other balls does not slow
                 // the rear one.
                 EXPECT_FLOAT_EQ(p[0], 400);
               }});
}

TEST_F(ChainMovementTest, ClearCurveBonusThenFastRollInUntilTheRolloutFraction) {
  mGame->mLevelMgr->mClearCurveSpeedMult = 4;
  mGame->mLevelMgr->mClearCurveRolloutPct = 0.2f;
  RunScenario({"the chain is emptied while cruising", nullptr, 3000,
               [](CurveMgr& c) {
                 // The chain is emptied directly instead of using Cruise(), which would also turn
                 // off the feeding this scenario relies on for its new balls.
                 c.DeleteBalls();
                 c.mCruisingSpeed = true;
                 c.mCurSpeed = 0.5f;
               },
               400,
               [](const Records& r, CurveMgr&) {
                 // The new ball at the entry lies inside the entry tunnel: the curve counts as cleared.
                 EXPECT_EQ(r[0].mClearCurveBonuses, std::vector<int32_t>{0});
                 size_t aBonuses = 0;
                 for (const TickRecord& t : r) aBonuses += t.mClearCurveBonuses.size();
                 EXPECT_EQ(aBonuses, 1u);
                 bool hasSlowed = false;
                 for (const TickRecord& t : r) {
                   // The foremost ball is read from every record, so each one needs at least one
                   // ball. The ball that enters in the first update provides it.
                   const float aFront = t.mCurves[0].mPositions.back();
                   if (!hasSlowed && t.mCurves[0].mSpeed < 2.0f) {
                     hasSlowed = true;
                     // The fast roll-in runs at 4 x 0.5 = 2.0 until the front has covered 0.2 of
                     // the path, whose last point is 2999: about 600 points. The allowance of 2.0
                     // is one update's movement at that speed.
                     EXPECT_GE(aFront, 0.2f * 2999 - 2.0f) << t.mTick;
                   }
                   if (!hasSlowed) {
                     EXPECT_FLOAT_EQ(t.mCurves[0].mSpeed, 2.0f) << t.mTick;
                   }
                 }
                 EXPECT_TRUE(hasSlowed);
                 EXPECT_FLOAT_EQ(r.back().mCurves[0].mSpeed, 0.5f);
               }});
}

TEST_F(ChainMovementTest, BallsLeavingAtEitherEnd) {
  const Scenario kScenarios[] = {
      {"pushed out at the entry while feeding: back to the front of the pending list", nullptr, 1000,
       [](CurveMgr& c) {
         // The speed is 0 and the rear ball lies at 0.2, before the entry point at 1, so it leaves
         // through its position alone. The second ball, at 100.2, stays and is the one still
         // counted.
         Cruise(c, 0, 0.2f, 2, 100);
         auto* aWaiting = new Fayn::Ball();
         aWaiting->SetColorType(5);  // told from the returning ball
         c.AddPendingBall(aWaiting);
       },
       1,
       [](const Records& r, CurveMgr& c) {
         EXPECT_EQ(r[0].mCurves[0].mPositions.size(), 1u);
         ASSERT_FALSE(c.mPendingBalls.empty());
         EXPECT_EQ(c.mPendingBalls.front()->GetColorType(), 0);
         // The returned ball must be out of the chain's list, or it would be linked there and
         // waiting in the pending list at the same time.
         EXPECT_EQ(c.mPendingBalls.front()->mList, nullptr);
       }},
      {"feeding stopped: deleted before the tunnel exit for 10 points", nullptr, 1000,
       [](CurveMgr& c) {
         Cruise(c, 0, 2.0f, 1);
         c.mStopAddingBalls = true;
         // An arbitrary nonzero value, so that the reset to 0 checked below can be seen.
         c.mLastExplodedPoint = 77;
       },
       1,
       [](const Records& r, CurveMgr& c) {
         EXPECT_TRUE(r[0].mCurves[0].mPositions.empty());
         EXPECT_EQ(r[0].mScore, 10);
         EXPECT_EQ(c.mLastExplodedPoint, 0);
       }},
      {"die-at-end off: balls vanish at the end, no ramp, no warning, no loss",
       [](CurveTuning& t) {
         t.mDieAtEnd = false;
         t.mSpeed = 3.0f;
         // A limited supply lets the curve run empty: 700 updates at about 3 points cover some
         // 2100, enough for all twelve balls to enter and cross the 1000-point path.
         t.mNumBalls = 12;
       },
       1000, nullptr, 700,
       [](const Records& r, CurveMgr&) {
         EXPECT_TRUE(TicksOf(r, Fayn::SOUND_WARNING).empty());
         for (const TickRecord& t : r) {
           EXPECT_EQ(t.mGameState, 1);
           EXPECT_FALSE(t.mRollingInDanger);
           EXPECT_FALSE(t.mCurves[0].mInDanger);
           // No slowing towards the end: the speed only settles around 3 after the roll-in.
           if (t.mCurves[0].mCruising) {
             EXPECT_GT(t.mCurves[0].mSpeed, 2.85f) << t.mTick;
           }
           if (!t.mCurves[0].mPositions.empty()) {
             EXPECT_LT(t.mCurves[0].mPositions.back(), 999.0f);
           }
         }
         EXPECT_TRUE(r.back().mCurves[0].mPositions.empty());
         EXPECT_EQ(r.back().mCurves[0].mPending, 0u);
       }},
  };
  for (const Scenario& s : kScenarios) RunScenario(s);
  // This depends on the order of the table: the scenario that turns die-at-end off stands last. An
  // entry added after it would leave its own setting in the global.
  EXPECT_FALSE(Fayn::gDieAtEnd);  // the last curve started set it
}

TEST_F(ChainMovementTest, LosingPoursTheChainIntoTheHole) {
  // A slow factor of 1 keeps the chain at 2.0 through the danger zone. The front starts at 800 + 4
  // x 34 = 936 and needs 32 updates to reach the end point at 999.
  RunScenario({"five balls reach the end", [](CurveTuning& t) { t.mSpeed = 2.0f, t.mSlowFactor = 1; }, 1000,
               [](CurveMgr& c) { Cruise(c, 2.0f, 800, 5, 34); }, 200,
               [](const Records& r, CurveMgr& c) {
                 size_t aLost = 0;
                 while (aLost < r.size() && !r[aLost].mCurves[0].mLosing) ++aLost;
                 ASSERT_LT(aLost, r.size());
                 // The foremost ball reached the end point; the hole stood open.
                 EXPECT_GE(r[aLost].mCurves[0].mPositions.back(), 999.0f);
                 EXPECT_EQ(r[aLost].mGameState, 2);
                 if (aLost > 0) {
                   EXPECT_EQ(r[aLost - 1].mGameState, 1);
                 }
                 EXPECT_GT(c.mLevel->mHoleMgr->GetHole(0)->GetPctOpen(), 0.95f);
                 // The rearmost ball pours in, one point faster every four updates from 4 x 2 / 4.
                 std::vector<float> aSteps;
                 // Follows one ball by its id. Once the rearmost ball has gone, position 0 belongs
                 // to another ball or the list is empty, and a difference taken across that change
                 // would not be a step.
                 for (size_t i = aLost + 1; i < r.size() && !r[i].mCurves[0].mPositions.empty(); ++i) {
                   if (r[i].mCurves[0].mIds[0] != r[aLost].mCurves[0].mIds[0]) break;
                   aSteps.push_back(r[i].mCurves[0].mPositions[0] - r[i - 1].mCurves[0].mPositions[0]);
                 }
                 // The integer division i / 4 gives steps of 2, 2, 2, 2, 3, 3, 3, 3, 4 and so on.
                 // Nine entries leave eight to compare, since the last one, with which the ball
                 // arrives, is left out, so at least two speeds are covered.
                 ASSERT_GE(aSteps.size(), 9u);
                 for (size_t i = 0; i + 1 < aSteps.size(); ++i)
                   EXPECT_FLOAT_EQ(aSteps[i], float(2 + i / 4)) << i;
                 EXPECT_TRUE(r.back().mCurves[0].mPositions.empty());
                 EXPECT_EQ(r.back().mGameState, 2);
               }});
}

TEST_F(ChainMovementTest, DangerWarningsComeFasterNearTheEnd) {
  // A still chain with its front at 700 of 1000, the danger zone from 400: q = 0.5, so a warning every
  // 100 + 4000 q = 2100 ms of board time (210 updates), and the lamp at 700 flashes with step 30 (1 - q).
  const Scenario kScenarios[] = {
      {"the interval", [](CurveTuning& t) { t.mSpeed = 0; }, 1000, [](CurveMgr& c) { Cruise(c, 0, 700); },
       430,
       [](const Records& r, CurveMgr&) {
         // The board's update count is one behind the tick, so the warnings due at counts 210 and
         // 420 appear at ticks 211 and 421. The 430 updates leave room for exactly two.
         EXPECT_EQ(TicksOf(r, Fayn::SOUND_WARNING), (std::vector<int>{211, 421}));
         EXPECT_TRUE(r.back().mCurves[0].mInDanger);
       }},
      {"the lit lamp", [](CurveTuning& t) { t.mSpeed = 0; }, 1000, [](CurveMgr& c) { Cruise(c, 0, 700); },
       211,
       [](const Records&, CurveMgr& c) {
         // The run stops at tick 211, that of the first warning, so the lamp has just been lit.
         // Lamps stand 50 points apart from 400, which puts the one at 700 at index 6; its step is
         // 30 x (1 - 0.5) = 15.
         ASSERT_EQ(c.mWarningLights.size(), 11u);  // 400, 450, ... 900
         for (size_t i = 0; i < c.mWarningLights.size(); ++i)
           EXPECT_FLOAT_EQ(c.mWarningLights[i].mLitStep, i == 6 ? 15.0f : 0.0f) << i;
         // Faded in since the chain entered the danger zone.
         for (const Fayn::WarningLight& aLight : c.mWarningLights) EXPECT_EQ(aLight.mAlpha, 255);
         EXPECT_EQ(c.GetDistanceToDeath(), 300);
       }},
      {"the front run before the danger point warns nothing", [](CurveTuning& t) { t.mSpeed = 0; }, 1000,
       [](CurveMgr& c) { Cruise(c, 0, 399); }, 430,
       [](const Records& r, CurveMgr& c) {
         EXPECT_TRUE(TicksOf(r, Fayn::SOUND_WARNING).empty());
         EXPECT_FALSE(r.back().mCurves[0].mInDanger);
         // Outside the danger zone the distance is reported as -1, so callers must not take the
         // result for a number of points without checking it.
         EXPECT_EQ(c.GetDistanceToDeath(), -1);
       }},
  };
  for (const Scenario& s : kScenarios) RunScenario(s);
}

TEST_F(ChainMovementTest, LightTrailRunsToTheEndAndPausesOnAFrozenBoard) {
  const Scenario kScenarios[] = {
      {"the trail", nullptr, 1000, [](CurveMgr& c) { c.mPathHilite = true; }, 101,
       [](const Records& r, CurveMgr& c) {
         // The trail covers the 1000 points in 100 updates, ten at a time. The extra update shows
         // that its end is reported once and not again.
         for (size_t i = 0; i < r.size(); ++i) EXPECT_EQ(r[i].mTrailDone, i == 99) << i;
         // The tune plays on every 25th board update, the end sound once.
         EXPECT_EQ(TicksOf(r, Fayn::SOUND_TRAIL_LIGHT), (std::vector<int>{1, 26, 51, 76}));
         EXPECT_EQ(TicksOf(r, Fayn::SOUND_TRAIL_LIGHT_END), std::vector<int>{100});
         EXPECT_EQ(c.mPathHilitePitch, -4);
         EXPECT_FLOAT_EQ(c.mSkullPathAlpha, 24);
         // Nothing is fed while the trail runs.
         EXPECT_TRUE(r.back().mCurves[0].mPositions.empty());
         EXPECT_FALSE(c.mPathSparkles.empty());
       }},
      {"frozen", nullptr, 1000,
       [](CurveMgr& c) {
         c.mPathHilite = true;
         c.mBoard->mPlayHeld = true;
       },
       20,
       [](const Records& r, CurveMgr& c) {
         // The trail has been switched on but has not left its first point, so it can start in
         // full once the board runs again.
         EXPECT_EQ(c.mPathHilitePoint, 0);
         EXPECT_TRUE(c.mPathSparkles.empty());
         EXPECT_TRUE(TicksOf(r, Fayn::SOUND_TRAIL_LIGHT).empty());
       }},
  };
  for (const Scenario& s : kScenarios) RunScenario(s);
}

TEST_F(ChainMovementTest, OnlyTheCurveWhoseRearRunLeadsSoundsTheWarning) {
  CurveTuning aStill = PlainTuning();
  aStill.mSpeed = 0;
  CurveMgr& aBehind = AddCurve(aStill, ScreenPath(1000));
  CurveMgr& aAhead = AddCurve(aStill, ScreenPath(1000));
  StartCurves();
  // Both chains are placed after StartCurves(), because they replace what the start put on the
  // curves. With a target speed of 0 they stay put, so the warning intervals remain constant.
  Cruise(aBehind, 0, 700);  // 70 %: warns every 2100 ms, silently
  Cruise(aAhead, 0, 800);   // 80 %: q = 1/3, every 1433 ms
  const Records r = RunTicks(300);
  // 1433 ms is a little over 143 updates of 10 ms, so the interval rounds up to 144: counts 144
  // and 288, heard at ticks 145 and 289. A warning from the curve behind would add an entry at
  // 211.
  EXPECT_EQ(TicksOf(r, Fayn::SOUND_WARNING), (std::vector<int>{145, 289}));
  // The silent curve still flashed its lamp at its own interval.
  EXPECT_EQ(aBehind.mLastWarningStateCount, 210);
  EXPECT_EQ(aAhead.mLastWarningStateCount, 288);
}

TEST_F(ChainMovementTest, FullBarSpeedsUpSoftensTheDangerZoneAndCapsLightning) {
  mGame->mLevelMgr->mPVT = 1;
  mGame->mLevelMgr->mColorNukeTimeAfterVimu = 100;
  const Scenario kScenarios[] = {
      {"v = 1 + 0.5 x 1, f = 4 - 0.25 x 4: 1.5 / 3 in the danger zone",
       [](CurveTuning& t) { t.mSpeed = 1.0f; }, 1000,
       [](CurveMgr& c) {
         Cruise(c, 0.5f, 500);
         // The score is set to the bar's target, which makes the bar full; the two adjustments
         // below are scaled by mPVT, set to 1 above.
         c.mBoard->mScore = c.mBoard->mBarTargetScore;
         c.mLevel->mPvtSpeedAdd = 0.5f;
         c.mLevel->mPvtSlowSub = 0.25f;
         c.mBallList.front()->SetPowerType(Fayn::PowerType_Lightning, false);
         c.mBallList.front()->SetPowerCount(500);
       },
       3,
       [](const Records& r, CurveMgr& c) {
         for (const TickRecord& t : r) EXPECT_FLOAT_EQ(t.mCurves[0].mSpeed, 0.5f) << t.mTick;
         // Cut to 100 in the first update, then counting down as usual.
         EXPECT_EQ(c.mBallList.front()->GetPowerCount(), 98);
       }},
      {"before the danger zone the chain runs at the raised speed", [](CurveTuning& t) { t.mSpeed = 1.0f; },
       3000,
       [](CurveMgr& c) {
         // At 500 of 3000 points the danger zone is still well ahead, so the slow factor plays no
         // part and the raised target 1.0 + 0.5 is reached undivided.
         Cruise(c, 1.5f, 500);
         c.mBoard->mScore = c.mBoard->mBarTargetScore;
         c.mLevel->mPvtSpeedAdd = 0.5f;
       },
       3,
       [](const Records& r, CurveMgr&) {
         for (const TickRecord& t : r) EXPECT_FLOAT_EQ(t.mCurves[0].mSpeed, 1.5f) << t.mTick;
       }},
  };
  for (const Scenario& s : kScenarios) RunScenario(s);
}

TEST_F(ChainMovementTest, InkBlotsWaitHoldAndFadeAndBubblesRiseInZoneFive) {
  CurveMgr& c = AddCurve(PlainTuning(), ScreenPath(1000));
  StartCurves();
  Fayn::InkBlot aFading;
  aFading.mDelay = 2;
  aFading.mHoldTime = 1;
  aFading.mFadeSpeed = 100;
  Fayn::InkBlot aKept;  // never fades
  c.mInkBlots = {aFading, aKept};
  RunTicks(5);  // delay, delay, hold, 155, 55
  // The fading blot starts at 255 and keeps that value through its delay and hold, then loses 100
  // an update. At 55 it is still there; the sixth update would take it below zero and removes it.
  ASSERT_EQ(c.mInkBlots.size(), 2u);
  EXPECT_FLOAT_EQ(c.mInkBlots[0].mAlpha, 55);
  RunTicks(1);
  ASSERT_EQ(c.mInkBlots.size(), 1u);
  // The blot left over is the one with no fade speed, which shows that the right one was erased.
  EXPECT_FLOAT_EQ(c.mInkBlots[0].mFadeSpeed, 0);

  // Underwater the rolling-in chain sends up a bubble every other update, from its front ball.
  for (int aNumInZone : {1, 10}) {
    // Each pass needs a fresh board, since bubbles collected on the first would be counted again
    // on the second.
    NewBoard();
    delete mBoard->mGun;  // the board comes with a frog of its own
    mBoard->mGun = new Fayn::Gun(mBoard);
    PlayLevel().mZone = 5;
    PlayLevel().mNumInZone = aNumInZone;
    AddCurve(PlainTuning(), ScreenPath(1000));
    StartCurves();
    RunTicks(10);
    // Ten updates with a bubble every other one make five. The tenth level of the zone is the
    // exception and sends up none.
    EXPECT_EQ(mBoard->mGun->mBubbles.size(), aNumInZone == 10 ? 0u : 5u) << aNumInZone;
  }
}

TEST_F(ChainMovementTest, CanFireUntilTheFrontReachesTheEnd) {
  CurveMgr& c = AddCurveOnPoints(ScreenPath(500));
  EXPECT_TRUE(c.CanFire());
  PlaceChain(c, 400, 2, 34);
  EXPECT_TRUE(c.CanFire());
  // A path of 500 points ends at index 499, so this ball stands exactly on the end point. The
  // chain before it had its front at 434 and could still be fired at.
  PlaceChain(c, 499, 1, 34);
  EXPECT_FALSE(c.CanFire());
  // Only the level's flag changes here, with the ball still on the end point, so the flag alone
  // lifts the ban.
  PlayLevel().mLoopAtEnd = true;
  EXPECT_TRUE(c.CanFire());
}

}  // namespace
