// Power-ups on a curve: when one is spawned and on which ball, what a triggered power does to the chain,
// and the ink blots a boss throws over the curve.
#include "Corvane/Chains/CurveMgr.h"

#include "Corvane/App/BetaStats.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Effects/Bubble.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Chains/BallSupport.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Foundation/MTRand.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <vector>

namespace Fayn {

namespace {

constexpr int kSlowTime = 800;
// DoSlowdown compares the time left with this value, not the length the slow-down began with.
constexpr int kLongSlowTime = 1000;  // a slow-down at least this long is not cut short
constexpr int kReverseTime = 300;
constexpr int kBombBubbles = 15;
constexpr int kPowerBallPoints = 10;  // a ball a lightning strike or the laser destroys

// The level file's power settings; its defaults while no level file is in force.
const LevelMgr& PowerSettings(GameApp* theApp) {
  // Built once and kept for the program's life, so callers can hold the reference.
  static const LevelMgr kDefaults;
  LevelMgr* aMgr = theApp != nullptr ? theApp->GetLevelMgr() : nullptr;
  return aMgr != nullptr ? *aMgr : kDefaults;
}

// A power still on its way to the ball sits in the destination type, so both must be empty before
// another is given.
bool HasNoPower(Ball* theBall) {
  return theBall->GetPowerType() == PowerType_None && theBall->GetDestPowerType() == PowerType_None;
}

}  // namespace

// Waiting bonus balls come first. Otherwise the call passes the time gates, rolls whether to spawn
// at all, draws a type by weight and hands it to AddPowerUp. At most one ordinary power is spawned
// per call.
void CurveMgr::UpdatePowerUps() {
  if (mBallList.empty() || mBoard == nullptr || mBoard->IsLosing()) return;

  bool anyBonusBall = false;
  for (int i = 0; i < mPendingBonusBalls; ++i) {
    // When no ball qualifies, the bonus ball stays pending and is tried again in a later call.
    if (Ball* aBall = AddPowerUp(PowerType_Multiplier); aBall != nullptr) {
      --mPendingBonusBalls;
      mBoard->MultiplierBallAdded(aBall);
      anyBonusBall = true;
    }
  }
  if (anyBonusBall) return;

  const LevelMgr& aSettings = PowerSettings(mApp);
  const int aNow = mBoard->GetStateCount();
  if (aNow < aSettings.mPowerDelay) return;
  if (aSettings.mPowerSpawnDelay > 0 && aNow - mLastPowerUpTime < aSettings.mPowerSpawnDelay) return;

  int aChance = gDDS != nullptr ? gDDS->GetOverallPowerupChance(mCurveNum) : 0;
  // Tested before the reduction below, whose floor of 1 would otherwise turn a curve without
  // power-ups into one that passes the roll on every call.
  if (aChance == 0) return;
  const float anInc = mLevel != nullptr ? mLevel->GetPowerIncPct() : 0.0f;
  // The chance is a one-in-n figure, so a smaller number means more power-ups: 400 with an
  // increase of 0.25 becomes 300. The floor of 1 also keeps the remainder below from dividing by
  // zero.
  aChance = BorlLib::TruncToInt(float(aChance) - float(aChance) * anInc);
  if (aChance <= 0) aChance = 1;

  if (aSettings.mUniquePowerupColor) {
    const int aNumColors = GetFedColorCount();
    // When each fed colour already carries a power, AddPowerUp would find no free colour. Leaving
    // here avoids charging a cooldown for a spawn that could not happen.
    if (std::all_of(mColorPowerCount, mColorPowerCount + aNumColors, [](int32_t n) { return n > 0; })) return;
  }
  if (BorlLib::SafeRand() % aChance != 0) return;

  // The rules do not change between the sum and the visit, so each type is asked once. A negative weight
  // from a hand-made file counts as 0, so the running sum never falls.
  bool canSpawn[kNumPowerTypes];
  int aWeight[kNumPowerTypes];
  int aTotal = 0;
  for (int t = 0; t < kNumPowerTypes; ++t) {
    canSpawn[t] = CanSpawnPowerUp(PowerType(t));
    aWeight[t] = canSpawn[t] ? std::max(0, gDDS->GetPowerFreq(t, mCurveNum)) : 0;
    aTotal += aWeight[t];
  }
  if (aTotal <= 0) return;

  // r lies in 0 to aTotal - 1 and is matched against the running sum. With weights 0, 30, 0, 10
  // and r = 35, the walk passes the 30 and stops at the fourth type; a weight of 0 is not picked.
  const int r = BorlLib::SafeRand() % aTotal;
  const int aBossBombDelay = mLevel != nullptr ? mLevel->GetBossBombDelay() : 0;
  int aSum = 0;
  for (int t = 0; t < kNumPowerTypes; ++t) {
    if (!canSpawn[t]) continue;
    if (r >= aSum + aWeight[t]) {
      aSum += aWeight[t];
      continue;
    }
    const PowerType aType = PowerType(t);
    // A level with a boss bomb delay may have several bombs in play, and that delay replaces the
    // general cooldown for them.
    const bool isBossBomb = aType == PowerType_Bomb && aBossBombDelay > 0;
    // A type already in play passes the draw on to the next type.
    if ((aType == PowerType_Lightning && mLevel != nullptr && mLevel->HasPowerup(PowerType_Lightning)) ||
        (HasPowerup(aType) && !isBossBomb))
      continue;

    const int aDelay = isBossBomb ? aBossBombDelay : aSettings.mPowerCooldown;
    // A drawn type that is still cooling down ends the call instead of handing the draw on, so the
    // other types do not become more frequent meanwhile.
    if (aNow - mPowerLastSpawnTime[t] < aDelay) return;
    // The wait also runs from the last time the power was triggered; 0 means it has not been
    // triggered yet.
    if (mPowerLastTriggerTime[t] > 0 && aNow - mPowerLastTriggerTime[t] < aDelay) return;
    Gun* aGun = mBoard->GetGun();
    if (aGun != nullptr && !aGun->CanSpawnPowerUp(aType)) return;

    AddPowerUp(aType);
    if (BetaStats* aStats = mBoard->GetBetaStats(); aStats != nullptr) aStats->SpawnedPowerup(t);
    // Recorded even when no ball took the power, so a failed spawn also waits out the cooldown.
    mLastPowerUpTime = aNow;
    mPowerLastSpawnTime[t] = aNow;
    // CanSpawnPowerUp compares this count with the curve's maximum when the cap counts spawns, so
    // a spawn that found no ball uses up one of them too.
    ++mPowerSpawnCount[t];
    return;
  }
}

// Answers from the current state of board, level and gun, and changes nothing. UpdatePowerUps asks
// it before summing the weights, so a refused type takes no share of the draw.
bool CurveMgr::CanSpawnPowerUp(PowerType theType) {
  if (theType < 0 || theType >= kNumPowerTypes) return false;
  if (mBoard == nullptr) return false;
  // In challenge mode a reverse is held back until the chain is more than 24 percent along.
  if (mBoard->GauntletMode() && theType == PowerType_Reverse && GetFarthestBallPercent(true) <= 24)
    return false;
  Boss* aBoss = mLevel != nullptr ? mLevel->mBoss : nullptr;
  // A boss with a bomb frequency of its own rules out bombs drawn by the curve.
  if (theType == PowerType_Bomb && aBoss != nullptr && aBoss->mBombFreqMin > 0) return false;
  const float aMaxBarForLightning = PowerSettings(mApp).mMaxVimuPctForColorNuke;
  // A limit of 0 or less switches this rule off; otherwise lightning stops once the bar has passed
  // the limit.
  if (theType == PowerType_Lightning && aMaxBarForLightning > 0 && mLevel != nullptr &&
      mLevel->GetBarPercent() > aMaxBarForLightning)
    return false;
  const bool isFrogPower =
      theType == PowerType_TriShot || theType == PowerType_Lightning || theType == PowerType_Laser;
  if (isFrogPower && mBoard->HasAchievedVimu()) return false;

  Gun* aGun = mBoard->GetGun();
  // Lightning and the tri-shot exclude each other, both while one still waits on a ball of the
  // level and while the gun is already using it. The two blocks mirror each other and must be
  // changed together.
  if (theType == PowerType_Lightning) {
    if ((mLevel != nullptr && mLevel->HasPowerup(PowerType_TriShot)) ||
        (aGun != nullptr && aGun->CannonMode()))
      return false;
  }
  if (theType == PowerType_TriShot) {
    if ((mLevel != nullptr && mLevel->HasPowerup(PowerType_Lightning)) ||
        (aGun != nullptr && aGun->LightningMode()))
      return false;
  }

  // The setting decides whether the cap counts powers spawned or powers triggered. With a maximum
  // of 3, the fourth is refused; a maximum of 0 rules the type out on this curve.
  const int aCount = PowerSettings(mApp).mPowerupCapAffectsTriggered ? mPowerSpawnCount[theType]
                                                                     : mPowerTriggerCount[theType];
  return aCount < mCurveDesc->mPowerMax[theType];
}

// Returns the ball that took the power, or null when none could. Without unique colours an
// ordinary power gets a single random pick; otherwise a colour is drawn first and then a ball of
// that colour.
Ball* CurveMgr::AddPowerUp(PowerType theType) {
  if (mBallList.empty() || theType < 0 || theType >= kNumPowerTypes) return nullptr;
  const LevelMgr& aSettings = PowerSettings(mApp);
  const bool isBonusBall = theType == PowerType_Multiplier;

  if (!aSettings.mUniquePowerupColor && !isBonusBall) {
    const int anIndex = BorlLib::SafeRand() % int(mBallList.size());
    Ball* aBall = *std::next(mBallList.begin(), anIndex);
    // There is no second pick: a ball that already has a power makes the spawn fail, so spawns
    // grow rarer as the chain fills with powers.
    if (!HasNoPower(aBall)) return nullptr;
    aBall->SetPowerType(theType, true);
    return aBall;
  }

  std::vector<int> aColors;
  for (int c = 0; c < GetFedColorCount(); ++c) {
    // An ordinary power needs a colour that carries none yet; a bonus ball may take any fed
    // colour.
    if (isBonusBall || mColorPowerCount[c] <= 0) aColors.push_back(c);
  }
  const float anEndPoint = float(mWayPointMgr->GetEndPoint());
  const int aNumPoints = mWayPointMgr->GetNumPoints();
  Ball* aChosen = nullptr;
  // Each pass either chooses a ball or removes the drawn colour, so the loop ends after at most
  // one pass per colour.
  while (!aColors.empty() && aChosen == nullptr) {
    const size_t aColorIndex = size_t(BorlLib::SafeRand()) % aColors.size();
    const int aColor = aColors[aColorIndex];

    std::vector<Ball*> aCandidates;
    for (Ball* aBall : mBallList) {
      if (aBall->GetColorType() != aColor || !HasNoPower(aBall) || aBall->GetIsExploding()) continue;
      if (isBonusBall) {
        // A bonus ball must be in view and far enough along the path. The end point is tested
        // before the division, so a path without length offers no candidate.
        if (mWayPointMgr->InTunnel(aBall, true) || mWayPointMgr->InTunnel(aBall, false)) continue;
        if (anEndPoint <= 0 || aBall->GetWayPoint() / anEndPoint < aSettings.mMinMultSpawnDist) continue;
      }
      aCandidates.push_back(aBall);
    }

    if (mLevel != nullptr) {
      for (const PowerupRegion& aRegion : mLevel->mPowerupRegions) {
        // A chance of 0 or less would divide by zero: such a region never wins.
        if (aRegion.mCurve != mCurveNum || aRegion.mChance <= 0 || Rand(aRegion.mChance) != 0) continue;
        // Region bounds are shares of the path: with 2000 points, 0.25 to 0.5 covers points 500 to
        // 1000, both included.
        const float lo = float(BorlLib::TruncToInt(float(aNumPoints) * aRegion.mStart));
        const float hi = float(BorlLib::TruncToInt(float(aNumPoints) * aRegion.mEnd));
        auto aHit = std::find_if(aCandidates.begin(), aCandidates.end(), [&](Ball* aBall) {
          return lo <= aBall->GetWayPoint() && aBall->GetWayPoint() <= hi;
        });
        // The first region to win its roll ends the search, even when it holds no candidate; the
        // random pick below then decides. Among several balls in the region, the one nearest the
        // rear is taken.
        if (aHit != aCandidates.end()) aChosen = *aHit;
        break;
      }
    }
    if (aCandidates.empty()) {
      aColors.erase(aColors.begin() + std::ptrdiff_t(aColorIndex));
    } else if (aChosen == nullptr) {
      aChosen = aCandidates[size_t(BorlLib::SafeRand()) % aCandidates.size()];
    }
  }

  if (aChosen != nullptr) {
    aChosen->SetPowerType(theType, true);
    // The count holds how long the bonus ball lasts, and is set after the power type.
    if (isBonusBall) aChosen->SetPowerCount(aSettings.mMultBallLife);
  }
  return aChosen;
}

// Only the bomb, the slow-down and the reverse act on the chain here; other types pass through
// without effect.
void CurveMgr::ActivatePower(Ball* theBall) {
  switch (theBall->GetPowerOrDestType(true)) {
    case PowerType_Bomb:
      ActivateProximityBomb(theBall);
      break;
    case PowerType_Slow:
      DoSlowdown();
      break;
    case PowerType_Reverse:
      DoBackwards();
      break;
    default:
      break;
  }
}

void CurveMgr::ActivateProximityBomb(Ball* theBomb) {
  BetaStats* aStats = mBoard != nullptr ? mBoard->GetBetaStats() : nullptr;
  // Exploding balls stay in the chain until the sets are updated, so this walk never loses its place.
  for (Ball* aBall : mBallList) {
    if (aBall->GetIsExploding() || !aBall->CollidesWithPhysically(theBomb, kBombReach)) continue;
    if (mBoard != nullptr) {
      // The ball gets the running combo before it starts to explode, so the explosion can be
      // credited to that combo.
      aBall->SetComboCount(mBoard->GetCurComboCount(), mBoard->GetCurComboScore());
      mBoard->mProxBombBalls.push_back(aBall);
    }
    StartExploding(aBall, false, true);
    if (aStats != nullptr) aStats->BallExplodedFromPowerup(PowerType_Bomb);
  }

  if (mLevel != nullptr && mBoard != nullptr && mLevel->mZone == 5 && mLevel->mNumInZone != 10 &&
      mBoard->GetGameState() == 1) {
    for (int i = 0; i < kBombBubbles; ++i) {
      // The draws in this order, so a seeded run makes the same bubbles.
      const float aSpeedX = std::cos(float(i) * kTwoPi / float(kBombBubbles)) * BorlLib::FloatRange(1, 1.25f);
      const float aRise = BorlLib::FloatRange(-0.75f, -0.5f);
      const float aSway = BorlLib::FloatRange(0.05f, 0.2f);
      const int aSwayTime = BorlLib::TruncToInt(BorlLib::FloatRange(15, 25));
      auto* aBubble = new Bubble();
      aBubble->Init(aSpeedX, aRise, aSway, aSwayTime);
      aBubble->SetAlphaFade(3);
      const float anAngle = BorlLib::FloatRange(0, kTwoPi);
      const float aDistance = float(BorlLib::SafeRand() % kBombReach);
      aBubble->SetX(theBomb->GetX() + std::cos(anAngle) * aDistance);
      aBubble->SetY(theBomb->GetY() + std::sin(anAngle) * aDistance);
      aBubble->SetDelay(15);
      Gun* aGun = mBoard->GetGun();
      if (aGun != nullptr) {
        // The gun is handed the bubble; without a gun nobody would hold it, so it is deleted here.
        aGun->AddBubble(aBubble);
      } else {
        delete aBubble;
      }
    }
  }

  if (mLevel != nullptr) mLevel->ProximityBombActivated(theBomb->GetX(), theBomb->GetY(), kBombReach);
}

// A colour of -1 takes the whole chain. Scored balls go through StartExploding; unscored ones are
// exploded directly, without the curve's own handling. Points and counts for lightning are added
// in both cases.
void CurveMgr::DetonateBalls(int theColor, bool theLightning, bool theScored) {
  BetaStats* aStats = mBoard != nullptr ? mBoard->GetBetaStats() : nullptr;
  for (Ball* aBall : mBallList) {
    if (aBall->GetIsExploding() || (theColor != -1 && aBall->GetColorType() != theColor)) continue;
    if (theScored) {
      if (aBall->GetPowerOrDestType(true) != PowerType_None && mApp != nullptr)
        mApp->SetAchievement("trigger_powerup");
      StartExploding(aBall, theLightning, true);
    } else {
      aBall->Explode(true, theLightning);
    }
    if (theLightning) {
      if (mBoard != nullptr && (mLevel == nullptr || mLevel->AllowPointsFromBalls()))
        mBoard->IncScore(kPowerBallPoints, true, true);
      if (mLevel != nullptr) mLevel->IncNumBallsExploded(1);
      if (aStats != nullptr) aStats->BallExplodedFromPowerup(PowerType_Lightning);
    }
  }
}

// Returns false, with no points or statistics given, when the ball has a bullet attached, is
// already exploding or is not on this curve. One ball therefore cannot be paid for twice.
bool CurveMgr::DoLazerExplosion(Ball* theBall) {
  if (theBall->GetBullet() != nullptr || theBall->GetIsExploding() || !HasBall(theBall)) return false;
  if (mBoard != nullptr && (mLevel == nullptr || mLevel->AllowPointsFromBalls()))
    mBoard->IncScore(kPowerBallPoints, true, true);
  if (BetaStats* aStats = mBoard != nullptr ? mBoard->GetBetaStats() : nullptr; aStats != nullptr)
    aStats->BallExplodedFromPowerup(PowerType_Laser);
  if (theBall->GetPowerOrDestType(true) != PowerType_None && mApp != nullptr)
    mApp->SetAchievement("trigger_powerup");
  StartExploding(theBall, false, true);
  return true;
}

void CurveMgr::DoSlowdown() {
  // A repeated slow-down restarts the timer and does not add to it: with 300 left it becomes 800,
  // not 1100. GetTargetSpeed quarters the speed while the timer is not 0.
  if (mSlowTimer < kLongSlowTime) mSlowTimer = kSlowTime;
}

void CurveMgr::DoBackwards() {
  // An empty chain starts no timer, so balls that arrive later are not sent backwards by an old
  // power.
  if (!mBallList.empty()) mReverseTimer = kReverseTime;
}

void CurveMgr::ElectrifyBalls(int theColor, bool theOn) {
  // Balls still waiting to enter are included, so they match the chain once they roll in. As in
  // DetonateBalls, -1 stands for every colour.
  for (BallList* aList : {&mBallList, &mPendingBalls}) {
    for (Ball* aBall : *aList) {
      if (aBall->GetIsExploding() || (theColor != -1 && aBall->GetColorType() != theColor)) continue;
      aBall->DoElectricOverlay(theOn);
    }
  }
}

// Looks at this curve's chain alone: waiting balls do not count, but an exploding ball that still
// carries the power does.
bool CurveMgr::HasPowerup(PowerType theType) {
  return std::any_of(mBallList.begin(), mBallList.end(),
                     [theType](Ball* aBall) { return aBall->GetPowerOrDestType(true) == theType; });
}

// Placement 1 puts blots on balls of the chain, 2 anywhere on the screen, and other values at
// random points of the curve.
void CurveMgr::AddInkSpots(int theCount, float theMinSize, float theMaxSize, float theMinFade,
                           float theMaxFade, int theHoldTime, int thePlacement) {
  std::vector<float> aBallPoints;
  if (thePlacement == 1) {
    for (Ball* aBall : mBallList) aBallPoints.push_back(aBall->GetWayPoint());
  }
  const int aNumPoints = mWayPointMgr->GetNumPoints();
  for (int i = 0; i < theCount; ++i) {
    InkBlot aBlot;
    aBlot.mAlpha = 255;
    aBlot.mFadeSpeed = BorlLib::FloatRange(theMinFade, theMaxFade);
    const float aSize = BorlLib::FloatRange(theMinSize, theMaxSize);
    aBlot.mSize = mApp != nullptr ? mApp->DownScaleNum(aSize) : aSize;
    // A start delay of 0 to 99 keeps the blots of one throw from appearing all at once.
    aBlot.mDelay = BorlLib::SafeRand() % 100;
    aBlot.mHoldTime = theHoldTime;
    aBlot.mRotation = BorlLib::DegreesToRadians(float(BorlLib::SafeRand() % 360));

    // A remainder by a modulus below 1 would divide by zero: large blots and short curves take 1.
    if (thePlacement == 2) {
      const int aWidth = mApp != nullptr ? mApp->mWidth : 0;
      const int aHeight = mApp != nullptr ? mApp->mHeight : 0;
      // With a width of 800 and a blot of 100, x runs from 100 to 799.
      aBlot.mX = float(BorlLib::SafeRand() % std::max(1, BorlLib::TruncToInt(float(aWidth) - aBlot.mSize))) +
                 aBlot.mSize;
      aBlot.mY = float(BorlLib::SafeRand() % std::max(1, BorlLib::TruncToInt(float(aHeight) - aBlot.mSize))) +
                 aBlot.mSize;
    } else {
      float aPoint;
      if (thePlacement == 1 && !aBallPoints.empty()) {
        const size_t anIndex = size_t(BorlLib::SafeRand()) % aBallPoints.size();
        aPoint = aBallPoints[anIndex];
        // A used position is removed, so no two blots take the same ball. Once the balls run out,
        // the remaining blots fall back to random points.
        aBallPoints.erase(aBallPoints.begin() + std::ptrdiff_t(anIndex));
      } else {
        // On a path of 3000 points this gives 100 to 2799, away from both ends. A path of 300
        // points or fewer gives 100, which the clamp below may still lower.
        aPoint = float(BorlLib::SafeRand() % std::max(1, aNumPoints - 300) + 100);
      }
      // Kept on the curve, so the blot always gets a position.
      const int anIndex = std::clamp(BorlLib::TruncToInt(aPoint), 0, std::max(0, aNumPoints - 1));
      float x = 0;
      float y = 0;
      if (GetXYFromWaypoint(anIndex, &x, &y) && mApp != nullptr) {
        aBlot.mX = mApp->ScaleNum(x);
        aBlot.mY = mApp->ScaleNum(y);
      }
    }
    mInkBlots.push_back(aBlot);
  }
}

// Affects only the blots present now. Each call multiplies the fade speed again, so two calls make
// it 16 times as fast.
void CurveMgr::QuicklyFadeInkSpots() {
  for (InkBlot& aBlot : mInkBlots) {
    aBlot.mHoldTime = 0;
    aBlot.mDelay = 0;
    aBlot.mFadeSpeed *= 4;
  }
}

}  // namespace Fayn
