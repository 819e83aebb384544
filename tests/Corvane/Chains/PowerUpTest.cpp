// Power-ups on a curve with a seeded generator: when a power-up is spawned and on which ball, the rules
// that refuse a type, the slow-down and reverse, and the ink blots.
#include "Support/PlayfieldFixture.h"
#include "Support/TestBoss.h"

#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/Gun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Fayn::Ball;
using Fayn::CurveMgr;
using Fayn::PowerType;

// Each test lays a still chain of balls on a curve, sets the board's clock by hand and runs the
// power-up step alone. Nothing else moves the chain between two updates, so times and ball
// positions can be checked to the exact tick and point. Helpers read or wipe the powers on the
// chain, and tests that need no random draw call the curve's own methods directly.
class PowerUpTest : public ChainScenarioTest {
 protected:
  // A curve of theCount balls, 4 colours in turn, spawning at every update it may, with theWeights.
  CurveMgr& SpawningCurve(const std::vector<std::pair<PowerType, int>>& theWeights, int theCount = 30,
                          int thePoints = 1000) {
    // The chain starts at point 100 with a ball every 16 points, so the default 30 balls reach
    // from 100 to 100 + 29 x 16 = 564. A test that relies on positions can work them out the same
    // way.
    CurveMgr& aCurve = AddCurveOnPoints(ScreenPath(thePoints));
    aCurve.mCurveDesc->mOverallPowerupChance = 1;
    // Every weight is wiped before the listed ones are set, so a type the test did not name cannot
    // be drawn. An empty list gives a curve whose updates draw nothing, for tests that place
    // powers themselves.
    std::fill(std::begin(aCurve.mCurveDesc->mPowerFreq), std::end(aCurve.mCurveDesc->mPowerFreq), 0);
    for (auto [aType, aWeight] : theWeights) aCurve.mCurveDesc->mPowerFreq[aType] = aWeight;
    StartDifficulty();
    PlaceChain(aCurve, 100, theCount, 16);
    return aCurve;
  }

  // One spawning update at board time theNow.
  void UpdateAt(CurveMgr& theCurve, int theNow) {
    // The time is written, not counted up, so a test can jump straight to either side of a limit,
    // such as 1499 and then 1500.
    mBoard->mStateCount = theNow;
    theCurve.UpdatePowerUps();
  }

  // Lists the powers in chain order, one entry per ball that has one. Asking for the destination
  // type as well counts a power from the update that spawned it, while it is still fading in.
  static std::vector<PowerType> Powers(CurveMgr& theCurve) {
    std::vector<PowerType> aPowers;
    for (Ball* aBall : theCurve.mBallList) {
      if (aBall->GetPowerOrDestType(true) != Fayn::PowerType_None)
        aPowers.push_back(aBall->GetPowerOrDestType(true));
    }
    return aPowers;
  }

  // Takes the powers off without triggering them, so the curve's spawn counts and times stay as
  // they were. Tests use this to separate the cooldown from the rule that a type already on the
  // chain is refused.
  static void ClearPowers(CurveMgr& theCurve) {
    // A power still fading in has only its destination set.
    for (Ball* aBall : theCurve.mBallList) aBall->mPowerType = aBall->mDestPowerType = Fayn::PowerType_None;
  }

  // These settings hang off the game and not the board, so a change outlives NewBoard. A test that
  // loops over boards must reset what an earlier round changed.
  Fayn::LevelMgr& Settings() { return *mGame->mLevelMgr; }

  Support::TestBoss mBoss;
};

TEST_F(PowerUpTest, DelayAndCooldownsSpaceThePowerUpsOfOneType) {
  CurveMgr& aCurve = SpawningCurve({{Fayn::PowerType_Slow, 1}});
  UpdateAt(aCurve, 1499);
  EXPECT_TRUE(Powers(aCurve).empty()) << "nothing before the power delay";
  UpdateAt(aCurve, 1500);
  // One spawn only, since the other weights are 0. It leaves three records behind: the type's
  // count, the type's last time and the curve's last time.
  ASSERT_EQ(Powers(aCurve), std::vector<PowerType>{Fayn::PowerType_Slow});
  EXPECT_EQ(aCurve.mPowerSpawnCount[Fayn::PowerType_Slow], 1);
  EXPECT_EQ(aCurve.mPowerLastSpawnTime[Fayn::PowerType_Slow], 1500);
  EXPECT_EQ(aCurve.mLastPowerUpTime, 1500);

  // Gone from the chain, the type still waits out the cooldown after its spawn...
  ClearPowers(aCurve);
  // The cooldown is 1000 ticks from the spawn: 1500 + 1000 = 2500, so 2499 is the last tick that
  // refuses.
  UpdateAt(aCurve, 2499);
  EXPECT_TRUE(Powers(aCurve).empty());
  UpdateAt(aCurve, 2500);
  EXPECT_EQ(Powers(aCurve).size(), 1u);

  // ...and after it was triggered or expired.
  mBoard->mStateCount = 3000;
  aCurve.PowerupExpired(Fayn::PowerType_Slow);
  ClearPowers(aCurve);
  // The spawn at 2500 alone would hold the type back until 3500. Refusal at 3999 and a spawn at
  // 4000 show that the wait is counted anew from the expiry at 3000.
  UpdateAt(aCurve, 3999);
  EXPECT_TRUE(Powers(aCurve).empty());
  UpdateAt(aCurve, 4000);
  EXPECT_EQ(Powers(aCurve).size(), 1u);
}

TEST_F(PowerUpTest, WeightsCapsAndTypesInPlayDecideTheType) {
  struct Case {
    std::string mName;
    std::vector<std::pair<PowerType, int>> mWeights;
    std::function<void(CurveMgr&)> mSetUp;
    std::vector<PowerType> mExpected;  // the powers on the chain afterwards, besides those set up
  };
  const std::vector<Case> aCases = {
      {"weight 0 never spawns", {{Fayn::PowerType_Slow, 0}}, {}, {}},
      {"cap by spawned count",
       {{Fayn::PowerType_Slow, 1}},
       [](CurveMgr& c) {
         // A count equal to the maximum already refuses: 2 spawned of 2 allowed.
         c.mCurveDesc->mPowerMax[Fayn::PowerType_Slow] = 2;
         c.mPowerSpawnCount[Fayn::PowerType_Slow] = 2;
       },
       {}},
      {"cap by triggered count",
       {{Fayn::PowerType_Slow, 1}},
       [this](CurveMgr& c) {
         // With this setting off, a spawn count of 5 against a maximum of 2 does not hold the type
         // back, so one slow power still appears.
         Settings().mPowerupCapAffectsTriggered = false;
         c.mCurveDesc->mPowerMax[Fayn::PowerType_Slow] = 2;
         c.mPowerSpawnCount[Fayn::PowerType_Slow] = 5;
       },
       {Fayn::PowerType_Slow}},
      {"drawn type present: the next one comes",
       {{Fayn::PowerType_Bomb, 1}, {Fayn::PowerType_Slow, 1}},
       [](CurveMgr& c) { c.mBallList.front()->SetPowerType(Fayn::PowerType_Bomb, false); },
       {Fayn::PowerType_Bomb, Fayn::PowerType_Slow}},
      {"drawn type present and none follows",
       {{Fayn::PowerType_Slow, 1}},
       [](CurveMgr& c) { c.mBallList.front()->SetPowerType(Fayn::PowerType_Slow, false); },
       {Fayn::PowerType_Slow}},
      {"frog in cannon mode refuses lightning",
       {{Fayn::PowerType_Lightning, 1}},
       [this](CurveMgr&) { mBoard->mGun->mCannonShots = 1; },
       {}},
      {"full bar refuses frog powers",
       {{Fayn::PowerType_TriShot, 1}, {Fayn::PowerType_Lightning, 1}, {Fayn::PowerType_Laser, 1}},
       [this](CurveMgr&) { mBoard->mBarTargetScore = 0; },
       {}},
      {"bombing boss refuses bombs",
       {{Fayn::PowerType_Bomb, 1}},
       [this](CurveMgr&) {
         mBoss.mBombFreqMin = 5;
         PlayLevel().mBoss = &mBoss;
       },
       {}},
      {"bar past the lightning limit",
       {{Fayn::PowerType_Lightning, 1}},
       [this](CurveMgr&) {
         // The bar stands at 60 / 100 = 0.6, above the limit of 0.5, so lightning is refused.
         Settings().mMaxVimuPctForColorNuke = 0.5f;
         PlayLevel().mBarTarget = 100;
         PlayLevel().mBarValue = 60;
       },
       {}},
      {"challenge: no reverse near the start",
       {{Fayn::PowerType_Reverse, 1}},
       [this](CurveMgr& c) {
         mBoard->mGauntletMode = true;
         // Ten balls from point 0 reach only to point 144 of 1000, which keeps the chain near the
         // start.
         PlaceChain(c, 0, 10, 16);
       },
       {}},
  };
  for (const Case& c : aCases) {
    SCOPED_TRACE(c.mName);
    NewBoard();
    // Cases change these two settings, and a new board does not restore them, so each round begins
    // from the same values.
    mGame->mLevelMgr->mPowerupCapAffectsTriggered = true;
    mGame->mLevelMgr->mMaxVimuPctForColorNuke = -1;
    delete mBoard->mGun;  // the board comes with a frog of its own
    mBoard->mGun = new Fayn::Gun(mBoard);
    CurveMgr& aCurve = SpawningCurve(c.mWeights);
    // Runs after the curve and the frog exist, because the cases write to the curve's description,
    // its front ball and the frog. It must also come before the update whose outcome it is meant
    // to change.
    if (c.mSetUp) c.mSetUp(aCurve);
    UpdateAt(aCurve, 1500);
    std::vector<PowerType> aPowers = Powers(aCurve);
    // Sorting makes the comparison independent of which ball got which power. The list holds the
    // whole chain, so a power placed by mSetUp counts too, and the expected types must stand in
    // ascending enum order.
    std::sort(aPowers.begin(), aPowers.end());
    EXPECT_EQ(aPowers, c.mExpected);
    // The level points at a member of the fixture, so the link is removed once the case is done
    // and cannot affect the next one.
    PlayLevel().mBoss = nullptr;
  }
}

TEST_F(PowerUpTest, ATriShotOnAnotherCurveKeepsLightningAway) {
  CurveMgr& aCurve = SpawningCurve({{Fayn::PowerType_Lightning, 1}});
  CurveMgr& anOther = AddCurveOnPoints(ScreenPath(600));
  PlaceChain(anOther, 100, 3, 16);
  anOther.mBallList.front()->SetPowerType(Fayn::PowerType_TriShot, false);
  // The first curve has no power of its own here, so the refusal can only come from the tri-shot
  // on the other curve. Slow stays allowed, which shows that the other curve's power does not
  // block every type.
  EXPECT_FALSE(aCurve.CanSpawnPowerUp(Fayn::PowerType_Lightning));
  EXPECT_TRUE(aCurve.CanSpawnPowerUp(Fayn::PowerType_Slow));
  // Replaces the tri-shot on the same ball to check the rule in the other direction.
  anOther.mBallList.front()->SetPowerType(Fayn::PowerType_Lightning, false);
  EXPECT_FALSE(aCurve.CanSpawnPowerUp(Fayn::PowerType_TriShot));
}

TEST_F(PowerUpTest, AFailedSpawnIsStillRecorded) {
  CurveMgr& aCurve = SpawningCurve({{Fayn::PowerType_Slow, 1}});
  // With a power on every ball there is none left to take the new one, so the spawn finds no
  // place.
  for (Ball* aBall : aCurve.mBallList) aBall->SetPowerType(Fayn::PowerType_Accuracy, false);
  UpdateAt(aCurve, 1500);
  EXPECT_FALSE(aCurve.HasPowerup(Fayn::PowerType_Slow));
  // The failed attempt uses up one of the type's allowed spawns, as the cap is checked against
  // this count.
  EXPECT_EQ(aCurve.mPowerSpawnCount[Fayn::PowerType_Slow], 1);
  EXPECT_EQ(aCurve.mPowerLastSpawnTime[Fayn::PowerType_Slow], 1500);
  EXPECT_EQ(aCurve.mLastPowerUpTime, 1500);
}

TEST_F(PowerUpTest, UniqueColoursGiveOnePowerBallAColour) {
  Settings().mUniquePowerupColor = true;
  // AddPowerUp is called directly and does not need a weight, so the empty list does not stop it.
  CurveMgr& aCurve = SpawningCurve({});
  std::set<int> aColors;
  for (int i = 0; i < 4; ++i) {
    Ball* aBall = aCurve.AddPowerUp(Fayn::PowerType_Bomb);
    ASSERT_NE(aBall, nullptr);
    aColors.insert(aBall->GetColorType());
  }
  EXPECT_EQ(aColors.size(), 4u);
  // 26 of the 30 balls still have no power, so it is the four used colours that refuse the fifth
  // bomb, not a lack of balls.
  EXPECT_EQ(aCurve.AddPowerUp(Fayn::PowerType_Bomb), nullptr);
}

TEST_F(PowerUpTest, RegionsPlaceThePowerUpAndAZeroChanceNeverWins) {
  Settings().mUniquePowerupColor = true;
  for (int aChance : {0, -3, 1}) {
    SCOPED_TRACE(aChance);
    NewBoard();
    CurveMgr& aCurve = SpawningCurve({}, 40);
    // The chain runs from point 100 to 724; the region covers points 500 to 600 of 1000.
    PlayLevel().mPowerupRegions = {{0, 0.5f, 0.6f, aChance, false}};
    // Seven balls lie in the region, at points 500, 516 and so on to 596. As the colours come in
    // turn, all four are among them, so four power-ups of different colours fit inside.
    int anInRegion = 0;
    for (int i = 0; i < 4; ++i) {
      Ball* aBall = aCurve.AddPowerUp(Fayn::PowerType_Slow);
      ASSERT_NE(aBall, nullptr);
      anInRegion += aBall->GetWayPoint() >= 500 && aBall->GetWayPoint() <= 600;
    }
    // For a chance of 0 or below only the success of the call is checked. The ball is then chosen
    // without the region and may still land in it by luck.
    if (aChance > 0) {
      EXPECT_EQ(anInRegion, 4);
    }
  }
}

TEST_F(PowerUpTest, BonusBallsLieOutsideTunnelsPastTheLeastDistance) {
  // Half of 1000 points puts the least distance at point 500, inside the tunnel laid below, so the
  // tunnel's end decides which balls qualify.
  Settings().mMinMultSpawnDist = 0.5f;
  CurveMgr& aCurve = SpawningCurve({}, 50, 1000);
  // Points 300 to 599 are a tunnel, so only balls from 600 on qualify.
  for (int p = 300; p < 600; ++p) aCurve.mWayPointMgr->mWayPoints[size_t(p)].mInTunnel = true;
  // The count is read anew as it falls, so three queued balls take two updates.
  aCurve.mPendingBonusBalls = 3;
  UpdateAt(aCurve, 0);
  // With 3 queued, the first ball leaves 2 and the second leaves 1; the loop index is then 2, no
  // longer below the count, and one ball waits. Board times 0 and 1 also show that queued balls do
  // not wait for the power delay of 1500.
  EXPECT_EQ(aCurve.mPendingBonusBalls, 1);
  EXPECT_EQ(mBoard->mMultiplierBalls.size(), 2u);
  UpdateAt(aCurve, 1);
  EXPECT_EQ(aCurve.mPendingBonusBalls, 0);
  EXPECT_EQ(mBoard->mMultiplierBalls.size(), 3u);
  for (Ball* aBall : mBoard->mMultiplierBalls) {
    // Being past the last tunnel point, 599, is not enough: the ball's centre must be a whole
    // radius beyond it.
    EXPECT_GE(aBall->GetWayPoint(), 600 + Fayn::GetDefaultBallRadius());
    EXPECT_EQ(aBall->GetPowerOrDestType(true), Fayn::PowerType_Multiplier);
    EXPECT_EQ(aBall->GetPowerCount(), 1000);
  }
  EXPECT_EQ(aCurve.mPowerSpawnCount[Fayn::PowerType_Multiplier], 0) << "queued bonus balls are not spawns";
}

TEST_F(PowerUpTest, SlowDownAndReverseTimers) {
  CurveMgr& aCurve = SpawningCurve({}, 5);
  // Slow-down lifts the timer to at least 800 and adds nothing: 500 becomes 800, while 1000 and
  // 1200 stay.
  for (auto [aBefore, anAfter] :
       std::vector<std::pair<int, int>>{{0, 800}, {500, 800}, {1000, 1000}, {1200, 1200}}) {
    aCurve.mSlowTimer = aBefore;
    aCurve.mBallList.front()->SetPowerType(Fayn::PowerType_Slow, false);
    aCurve.ActivatePower(aCurve.mBallList.front());
    EXPECT_EQ(aCurve.mSlowTimer, anAfter) << aBefore;
  }
  aCurve.mBallList.front()->SetPowerType(Fayn::PowerType_Reverse, false);
  aCurve.ActivatePower(aCurve.mBallList.front());
  EXPECT_EQ(aCurve.mReverseTimer, 300);

  CurveMgr& anEmpty = AddCurveOnPoints(ScreenPath(400));
  // A curve without balls has nothing to push back, so the timer is not started.
  anEmpty.DoBackwards();
  EXPECT_EQ(anEmpty.mReverseTimer, 0);
}

TEST_F(PowerUpTest, InkSpotsCoverEachBallOnceThenCurvePoints) {
  CurveMgr& aCurve = SpawningCurve({}, 3);
  aCurve.AddInkSpots(5, 40, 60, 1, 2, 50, 1);
  ASSERT_EQ(aCurve.mInkBlots.size(), 5u);
  std::set<std::pair<float, float>> aBallPlaces;
  for (Ball* aBall : aCurve.mBallList) {
    float x = 0, y = 0;
    // Uses the whole-number waypoint, as the blots do, so the places can be compared as exact
    // floats.
    ASSERT_TRUE(aCurve.GetXYFromWaypoint(int(aBall->GetWayPoint()), &x, &y));
    aBallPlaces.insert({x, y});
  }
  std::set<std::pair<float, float>> aCovered;
  for (const Fayn::InkBlot& aBlot : aCurve.mInkBlots) {
    EXPECT_EQ(aBlot.mAlpha, 255);
    EXPECT_EQ(aBlot.mHoldTime, 50);
    EXPECT_GE(aBlot.mSize, 20);  // art pixels halved with the low-resolution art
    EXPECT_LE(aBlot.mSize, 30);
    if (aBallPlaces.count({aBlot.mX, aBlot.mY}) != 0) aCovered.insert({aBlot.mX, aBlot.mY});
  }
  // Three of the five blots are enough to cover the three balls. Equal sets mean that no ball was
  // passed over in favour of a second blot on another.
  EXPECT_EQ(aCovered, aBallPlaces);

  aCurve.QuicklyFadeInkSpots();
  for (const Fayn::InkBlot& aBlot : aCurve.mInkBlots) {
    EXPECT_EQ(aBlot.mHoldTime, 0);
    EXPECT_EQ(aBlot.mDelay, 0);
    EXPECT_GE(aBlot.mFadeSpeed, 4);
  }
}

TEST_F(PowerUpTest, InkSpotsOnShortCurvesAndHugeBlotsStayPlaced) {
  // 60 points leave no room between point 100 and 200 before the end; a blot wider than the screen
  // leaves none across it.
  CurveMgr& aCurve = AddCurveOnPoints(ScreenPath(60));
  // This curve has no chain, so every blot takes a curve point from the start.
  aCurve.AddInkSpots(20, 10, 10, 1, 1, 0, 0);
  aCurve.AddInkSpots(5, 4000, 4000, 1, 1, 0, 2);
  ASSERT_EQ(aCurve.mInkBlots.size(), 25u);
  float aLastX = 0, aLastY = 0;
  ASSERT_TRUE(aCurve.GetXYFromWaypoint(59, &aLastX, &aLastY));
  for (size_t i = 0; i < 20; ++i) {
    EXPECT_EQ(aCurve.mInkBlots[i].mX, aLastX) << "clamped to the curve's last point";
    EXPECT_EQ(aCurve.mInkBlots[i].mY, aLastY);
  }
  // The second call adds to the list, so its blots follow the first twenty. Their size of 4000 art
  // pixels halves to 2000, the same value as the expected position.
  for (size_t i = 20; i < 25; ++i) {
    EXPECT_EQ(aCurve.mInkBlots[i].mX, 2000);
    EXPECT_EQ(aCurve.mInkBlots[i].mY, 2000);
  }
}

TEST_F(PowerUpTest, ABombClearsTheBallsWithinReachOnEveryCurve) {
  // Two curves on one path: the second chain lies over the first, shifted by half a ball.
  CurveMgr& aCurve = SpawningCurve({}, 24);
  CurveMgr& anOther = AddCurveOnPoints(ScreenPath(1000));
  PlaceChain(anOther, 108, 24, 16);
  Ball* aBomb = *std::next(aCurve.mBallList.begin(), 12);
  aBomb->SetPowerType(Fayn::PowerType_Bomb, false);
  aCurve.StartExploding(aBomb, false, true);
  // The bomb belongs to the first chain only, yet each curve is given the same ball and clears its
  // own balls around it.
  for (CurveMgr* c : {&aCurve, &anOther}) c->ActivatePower(aBomb);

  const float aReach = float(2 * Fayn::GetDefaultBallRadius() + 112);
  size_t anExploded = 0;
  for (CurveMgr* c : {&aCurve, &anOther}) {
    for (Ball* aBall : c->mBallList) {
      const float aDistance = std::hypot(aBall->GetX() - aBomb->GetX(), aBall->GetY() - aBomb->GetY());
      // Checked for every ball in both directions: those nearer than the reach explode, and one
      // exactly at the reach or beyond does not. The bomb, at distance 0, was set off by the call
      // above.
      EXPECT_EQ(aBall->GetIsExploding(), aDistance < aReach) << aBall->GetWayPoint();
      anExploded += aBall != aBomb && aBall->GetIsExploding();
    }
  }
  EXPECT_GT(anExploded, 8u);
  // There are 48 balls, 47 without the bomb, so staying below 47 proves that some lay out of reach
  // and the distance check above was tested on both sides.
  EXPECT_LT(anExploded, 47u);
  EXPECT_EQ(mBoard->mProxBombBalls.size(), anExploded);
}

TEST_F(PowerUpTest, LaserAndLightningDestroyBalls) {
  CurveMgr& aCurve = SpawningCurve({}, 8);
  CurveMgr& anOther = AddCurveOnPoints(ScreenPath(600));
  PlaceChain(anOther, 100, 2, 16);

  // Refused: a ball receiving a shot, a ball of another chain, an exploding ball.
  Ball* aTarget = aCurve.mBallList.front();
  Fayn::Bullet aShot;
  aTarget->SetBullet(&aShot);
  EXPECT_FALSE(aCurve.DoLazerExplosion(aTarget));
  EXPECT_FALSE(aTarget->GetIsExploding());
  // The shot has to be taken off again, or the accepted call further down would be refused for the
  // same reason.
  aTarget->SetBullet(nullptr);
  EXPECT_FALSE(aCurve.DoLazerExplosion(anOther.mBallList.front()));
  EXPECT_EQ(mBoard->mScore, 0);

  aTarget->SetPowerType(Fayn::PowerType_Accuracy, false);
  EXPECT_TRUE(aCurve.DoLazerExplosion(aTarget));
  EXPECT_TRUE(aTarget->GetIsExploding());
  EXPECT_FALSE(aCurve.DoLazerExplosion(aTarget));
  // Exactly one entry: the laser triggered the accuracy power once, and the refused second call
  // added nothing.
  EXPECT_EQ(mGame->mAchievements, std::vector<std::string>{"trigger_powerup"});
  const int aScore = mBoard->mScore;
  EXPECT_GE(aScore, 10);

  // Lightning on colour 1 (two of the eight balls), scoring 10 a ball besides the set's points.
  aCurve.DetonateBalls(1, true, true);
  int aColorOne = 0;
  for (Ball* aBall : aCurve.mBallList) {
    // The laser's target is already exploding from before, so it is allowed here whatever its
    // colour.
    EXPECT_EQ(aBall->GetIsExploding(), aBall == aTarget || aBall->GetColorType() == 1);
    aColorOne += aBall->GetColorType() == 1;
  }
  EXPECT_EQ(aColorOne, 2);
  // Two balls at 10 points give 20; the points for the set come on top, so only the lower bound is
  // checked.
  EXPECT_GE(mBoard->mScore, aScore + 20);

  // Destroying every ball silently: no points.
  const int aBefore = mBoard->mScore;
  // A colour of -1 stands for all colours.
  anOther.DetonateBalls(-1, false, false);
  for (Ball* aBall : anOther.mBallList) EXPECT_TRUE(aBall->GetIsExploding());
  EXPECT_EQ(mBoard->mScore, aBefore);
}

}  // namespace
