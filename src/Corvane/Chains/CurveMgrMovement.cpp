// How a chain moves: the fast roll-in at the start, the target speed with its danger-zone ramp, driving
// the rearmost ball and pushing every other ball ahead of it, the danger warnings, and the clear-curve
// bonus.
#include "Corvane/Chains/CurveMgr.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace Fayn {

namespace {

// The Defaults of the level file in force; a fresh set while none is loaded.
const LevelMgr& GetLevelDefaults(GameApp* theApp) {
  // A function-local static outlives the call, so the returned reference stays valid when there is
  // no app or no level manager.
  static const LevelMgr kFresh;
  const LevelMgr* aMgr = theApp != nullptr ? theApp->GetLevelMgr() : nullptr;
  return aMgr != nullptr ? *aMgr : kFresh;
}

// theCurve's foremost ball that is not exploding; null when every ball explodes.
Ball* GetForemostLiveBall(BallList& theList) {
  // The list runs from the rear ball to the foremost one, so the walk starts at its back.
  // Exploding balls can still be in the list and are passed over.
  for (auto it = theList.rbegin(); it != theList.rend(); ++it)
    if (!(*it)->GetIsExploding()) return *it;
  return nullptr;
}

}  // namespace

// The start distance is a percentage of the path: 3000 points at 40 give point 1200. The product
// is taken in 64 bits before the division, and the clamp keeps the narrowing to int within range.
int CurveMgr::GetStartPoint() const {
  const int64_t aPoints =
      static_cast<int64_t>(mWayPointMgr->GetNumPoints()) * gDDS->GetStartDistance(mCurveNum) / 100;
  return static_cast<int>(std::clamp<int64_t>(aPoints, INT32_MIN, INT32_MAX));
}

bool CurveMgr::IsLooping() const { return mLevel != nullptr && mLevel->mLoopAtEnd; }

// Picks an opening speed from which the slow-down in AdvanceBalls reaches the cruising speed v
// just as the chain has covered the start distance. With gAddBalls off there is no roll-in, and
// the chain cruises at v from the first update.
void CurveMgr::RollBallsIn(bool) {
  mCruisingSpeed = false;
  const float v = gDDS->GetSpeed(mCurveNum, false) * mSpeedScale;
  if (!gAddBalls) {
    mCruisingSpeed = true;
    mCurSpeed = v;
    return;
  }
  const int64_t aStart = mBoard != nullptr && mBoard->IsEndless() ? 50 : gDDS->GetStartDistance(mCurveNum);
  const float d = static_cast<float>(static_cast<int64_t>(mWayPointMgr->GetNumPoints()) * aStart / 100);
  // Slowing by 0.1 an update from v + 0.1 n down to v covers d points.
  const float a = 1 + 20 * v;
  // Solves n * v + 0.05 * n * (n + 1) = d for the number of updates n. With v = 0.5 and d = 1000,
  // a is 11 and n is 136, so the chain starts at 14.1 and covers 999.6 points. The 0.1 per update
  // must match the step by which AdvanceBalls slows the chain, or the roll-in ends in the wrong
  // place.
  const int n = std::max(0, BorlLib::TruncToInt((std::sqrt(a * a + 80 * d) - a) / 2));
  mCurSpeed = v + 0.1f * static_cast<float>(n);
}

void CurveMgr::UpdateBalls() {
  const LevelMgr& aDefaults = GetLevelDefaults(mApp);
  const int aLightningCap = aDefaults.mColorNukeTimeAfterVimu;
  const bool isBarFull = mBoard != nullptr && mBoard->HasAchievedVimu();
  for (Ball* aBall : mBallList) {
    aBall->Update();
    // A negative cap switches this off. With a full bar, a lightning ball's remaining count is
    // only ever cut down to the cap, not raised to it.
    if (aLightningCap >= 0 && isBarFull &&
        (aBall->GetPowerType() == PowerType_Lightning || aBall->GetDestPowerType() == PowerType_Lightning) &&
        aBall->GetPowerCount() > aLightningCap)
      aBall->SetPowerCount(aLightningCap);
  }
  for (Bullet* aBullet : mMergingBullets) aBullet->Update(1.0f);
}

// Not a plain getter: each call adds to the curve's speed gain and may tell the board that the
// chain is in the danger zone. AdvanceBalls therefore calls it once per update and keeps the
// result; a second call would make the chain accelerate faster.
float CurveMgr::GetTargetSpeed() {
  float v = gDDS->GetSpeed(mCurveNum, false) * mSpeedScale;
  CurveDesc& aDesc = *mCurveDesc;
  if (aDesc.mAcceleration != 0) {
    aDesc.mSpeedGain += aDesc.mAcceleration;
    v = std::min(v + aDesc.mSpeedGain, aDesc.mMaxSpeed);
  }
  // A slow-down and the laser frog slow the chain once together.
  Gun* aGun = mBoard != nullptr ? mBoard->GetGun() : nullptr;
  if (mSlowTimer != 0 || (aGun != nullptr && aGun->LaserMode())) v /= 4;

  // A slow factor of 0 or less would divide by zero or speed the chain up in the danger zone.
  float f = gDDS->GetSlowFactor(mCurveNum);
  // Written as a negated test so that a NaN factor is replaced by 1 as well.
  if (!(f > 0)) f = 1;
  float vf = v;
  const bool isChallenge = mBoard != nullptr && mBoard->GauntletMode();
  // With the bar full outside challenge mode the chain runs faster and brakes less near the end: v
  // = 0.5 with an add of 0.2 gives 0.6. The floor of 1 keeps the division by f from raising the
  // speed.
  if (!isChallenge && GetLevelDefaults(mApp).mPVT != 0 && mBoard != nullptr && mBoard->HasAchievedVimu() &&
      mLevel != nullptr) {
    vf = v + mLevel->mPvtSpeedAdd * v;
    f = std::max(1.0f, f - mLevel->mPvtSlowSub * aDesc.mSlowFactor);
  }
  if (!gDieAtEnd) return v;

  const int64_t p = mPushFrontPoint;
  const int64_t g = mDangerPoint;
  const int64_t l = gDDS->GetSlowDistance(mCurveNum);
  // The danger ramp has three bands. With g = 2000, l = 400, vf = 0.8 and f = 2, the speed is 0.8
  // up to point 1600, 0.6 at 1800 and 0.4 from 2000 on. When l is 0 the middle band is empty, so
  // nothing divides by it. The front point is the one the previous update stored.
  if (p < g - l || !mCruisingSpeed) return vf;
  if (p < g) {
    const float t = static_cast<float>(p - (g - l)) / static_cast<float>(l);
    return (1 - t) * vf + t * vf / f;
  }
  if (mBoard != nullptr) mBoard->SetRollingInDangerZone();
  return vf / f;
}

// Only the rear ball is driven; PushBalls then carries the movement forward through the balls it
// touches. The speed is settled before the move, and the front point, the extra speed and the
// warnings are worked out from the new positions after it.
void CurveMgr::AdvanceBalls() {
  if (mBallList.empty()) return;
  // Read before the front point changes, so the first warning can come one update after the run
  // enters the danger zone.
  const bool wasInDangerZone = mPushFrontPoint >= mDangerPoint;
  const bool canAdvance = mLevel == nullptr || mLevel->CanAdvanceBalls();
  const bool isFrozen = IsBoardFrozen();
  const bool aLoop = IsLooping();
  float v = GetTargetSpeed();

  if (mBoard != nullptr && mBoard->GauntletMode() && mBoard->GetStateCount() > 300 && mLevel != nullptr) {
    // Challenge mode hurries a chain that lags behind.
    const float p = static_cast<float>(GetFarthestBallPercent(false));
    const float h = static_cast<float>(gDDS->GetGauntletHurryDist(mLevel->GetNumCurves()));
    if (p < h) {
      // The further the chain lags, the larger the addition: with h = 50, p = 30 and a maximum of
      // 2, v rises by 0.8. The current speed climbs by 0.03 here on top of the 0.005 below, so the
      // chain catches up sooner.
      v += (h - p) * gDDS->GetGauntletHurryMaxSpeed(mLevel->GetNumCurves()) / h;
      if (v > mCurSpeed) mCurSpeed += 0.03f;
    }
  }

  bool hasPassedRollout = false;
  if (mRollInAfterClear) {
    Ball* aFront = GetForemostLiveBall(mBallList);
    const float anEnd = static_cast<float>(std::max(1, mWayPointMgr->GetEndPoint()));
    hasPassedRollout =
        aFront != nullptr && aFront->GetWayPoint() / anEnd >= GetLevelDefaults(mApp).mClearCurveRolloutPct;
  }
  // After a cleared curve the raised speed is held until the foremost live ball has passed the
  // rollout share of the path; only then does braking begin. The last step of 0.1 may land just
  // under v, and the small climb below makes up the difference.
  if (mCurSpeed > v && !isFrozen && (!mRollInAfterClear || hasPassedRollout)) {
    mRollInAfterClear = false;
    mCurSpeed -= 0.1f;
  } else if (mCurSpeed <= v && hasPassedRollout) {
    mRollInAfterClear = false;
  }
  if (mCurSpeed < v) mCurSpeed = std::min(mCurSpeed + 0.005f, v);

  float aStep = canAdvance ? mCurSpeed : 0;
  // A negative extra speed means none. The extra is added even when the level holds the chain's
  // own speed at 0, while a frozen board cancels both.
  if (mExtraSpeed >= 0) aStep += mExtraSpeed;
  if (isFrozen) aStep = 0;
  Ball* aRear = mBallList.front();
  if (!mMovingBackwards && mHoldTimer == 0)
    mWayPointMgr->SetWayPoint(aRear, aRear->GetWayPoint() + aStep, aLoop);

  if (mLevel != nullptr && mLevel->mSuckMode && mStopAddingBalls) {
    // The balls sent back towards the entry race to close up with the chain.
    mCurSpeed = v;
    Ball* aNext = aRear->GetNextBall();
    if (aRear->GetSpeedy() && aNext != nullptr) {
      // The speed set here drives the next update, since this update's step is already spent. It
      // is a tenth of the gap, held between v and 20: a gap of 150 gives 15, a gap of 500 gives
      // 20.
      mCurSpeed = aNext->GetSpeedy() ? 20 : (aNext->GetWayPoint() - aRear->GetWayPoint()) / 10;
      mCurSpeed = std::max(std::min(mCurSpeed, 20.0f), v);
    }
  }

  const int aStartPoint = GetStartPoint();
  Ball* aRunFront = PushBalls(aLoop);
  // PushBalls returns null when no gap is left in the chain; that counts as having left the start
  // until the whole-chain case below decides again.
  bool hasLeftStart = aRunFront == nullptr || !(aRunFront->GetWayPoint() < aStartPoint);
  if (hasLeftStart && (mLevel == nullptr || mLevel->mSpeedUpTimer <= 0)) {
    mHurryReady = true;
    mExtraSpeed = -1;
  }
  Ball* aForemost = mBallList.back();
  if (!mReachedRolloutPoint && mReverseTimer <= 0 && aForemost->GetWayPoint() >= aStartPoint)
    mReachedRolloutPoint = true;
  if (aRunFront == nullptr) {
    // The whole chain is one run.
    aRunFront = aForemost;
    mHurryReady = true;
    // Clearing the flag lets the hurry test below judge the whole chain by its foremost ball.
    if (mCruisingSpeed) hasLeftStart = false;
  }
  // This is the front of the rearmost run, not of the chain, so balls cut off ahead of a gap do
  // not count. The next GetTargetSpeed and the warnings work from it.
  mPushFrontPoint = BorlLib::TruncToInt(aRunFront->GetWayPoint());

  const float aHurry = mLevel != nullptr ? mLevel->mHurryAmt : 0;
  if (!hasLeftStart && mHurryReady && aHurry > 0) {
    if (mPushFrontPoint < aStartPoint) {
      // Disarmed while the burst runs, so it is not started again on each update; passing the
      // start point arms it again.
      mHurryReady = false;
      mExtraSpeed = aHurry;
    } else {
      mHurryReady = true;
      mExtraSpeed = -1;
    }
  }

  if (wasInDangerZone && gDieAtEnd) WarnOfDanger();

  // The lights follow the foremost ball, even one cut off from the pushed run, and their fade is
  // touched only when the state changes.
  const bool isInDanger = aForemost->GetWayPoint() >= static_cast<float>(mDangerPoint) && gDieAtEnd;
  if (isInDanger != mInDanger) {
    mInDanger = isInDanger;
    for (WarningLight& aLight : mWarningLights) aLight.mFadeDir = isInDanger ? 1 : -1;
  }
}

// One pass from rear to front is enough, because a ball that was just moved is the pusher in the
// next step. Returns the front ball of the rearmost run, or null when the chain has no gap or
// fewer than two balls.
Ball* CurveMgr::PushBalls(bool theLoop) {
  Ball* aRunFront = nullptr;
  if (mBallList.empty()) return nullptr;
  auto anEnd = std::prev(mBallList.end());
  // Each ball's radius is read once: as the one ahead, then as the one pushing.
  int aRadius = mBallList.front()->GetRadius();
  for (auto it = mBallList.begin(); it != anEnd; ++it) {
    Ball* b = *it;
    Ball* n = *std::next(it);
    const int aNextRadius = n->GetRadius();
    const float aReach = static_cast<float>(aRadius + aNextRadius);
    aRadius = aNextRadius;
    // With both radii 16, a ball at 100 moves one at 120 to 132. A ball at exactly 132 is left
    // where it is, since the test is strict.
    if (b->GetWayPoint() > n->GetWayPoint() - aReach) {
      mWayPointMgr->SetWayPoint(n, b->GetWayPoint() + aReach, theLoop);
      // The flag limits the click and the calming of a speedy run to the first contact, not every
      // update of pushing.
      if (!b->GetCollidesWithNext()) {
        // A speedy run that catches up with the chain calms down.
        if (b->GetSpeedy() && !n->GetSpeedy())
          for (Ball* aBall = b; aBall != nullptr; aBall = aBall->GetPrevBall()) aBall->SetSpeedy(false);
        b->SetCollidesWithNext(true);
        if (mBoard != nullptr) mBoard->PlayBallClick(SOUND_BALLCLICK1);
      }
      b->SetNeedCheckCollision(false);
    }
    // Tested after the push, so two runs that met in this update already count as one.
    if (aRunFront == nullptr && !b->GetCollidesWithNext()) aRunFront = b;
  }
  return aRunFront;
}

void CurveMgr::WarnOfDanger() {
  if (mBoard == nullptr) return;
  const int aNumPoints = mWayPointMgr->GetNumPoints();
  // q is 1 at the danger point and 0 at the end of the path. With 3000 points, danger at 2500 and
  // the front at 2750, q is 0.5 and the interval 2100 ticks.
  const float q = static_cast<float>(aNumPoints - mPushFrontPoint) /
                  static_cast<float>(std::max(1, aNumPoints - mDangerPoint));
  // Warnings come faster as the run nears the end.
  const uint32_t anInterval = static_cast<uint32_t>(std::max(0, BorlLib::TruncToInt(100 + 4000 * q)));
  const int aStateCount = mBoard->GetStateCount();
  if (mLastWarningStateCount > aStateCount) return;
  const uint32_t aTick = static_cast<uint32_t>(GetBoardTickCount());
  // Unsigned subtraction gives the right elapsed time even when the tick count wraps round.
  if (aTick - mLastWarningTick < anInterval) return;

  int aFarthest = -1;
  if (mLevel != nullptr) mLevel->GetFarthestBallPercent(&aFarthest, false);
  // Only the curve whose chain is farthest along sounds the warning, so several curves do not
  // sound at once. The others still light their lamps and restart their interval.
  if ((mLevel == nullptr || aFarthest == mCurveNum) && mApp != nullptr) mApp->PlaySample(SOUND_WARNING, 5);
  mLastWarningStateCount = aStateCount;
  mLastWarningTick = aTick;

  const float aHalfLamp =
      IMAGE_SKULL_PATH != nullptr ? static_cast<float>(IMAGE_SKULL_PATH->GetWidth() / 2) : 0;
  for (WarningLight& aLight : mWarningLights) {
    // Lights one lamp, the first in the list whose far edge is still ahead of the front. Its step
    // grows towards the end: 10 while q is above two thirds, 15 at 0.5 and 30 at 0.
    if (aLight.mWayPoint + aHalfLamp > static_cast<float>(mPushFrontPoint)) {
      aLight.mLitStep = std::max(10.0f, 30 * (1 - q));
      break;
    }
  }
}

// Pays the bonus once per clearing: the roll-in flag set here blocks further calls until
// AdvanceBalls drops it.
void CurveMgr::CheckClearCurve() {
  if (mRollInAfterClear || !mCruisingSpeed || mPathHilite || IsBoardFrozen() || mBoard == nullptr) return;
  if (mBoard->HasAchievedVimu()) return;
  if (mLevel != nullptr && (mLevel->IsFinalBossLevel() || mLevel->mEndless || mLevel->mBoss != nullptr))
    return;
  if (!IsCurveCleared()) return;

  mRollInAfterClear = true;
  mBoard->DoClearCurveBonus(mCurveNum);
  // A leftover reverse or slow-down would work against the fast roll-in that follows.
  mReverseTimer = 0;
  mSlowTimer = 0;
  mCurSpeed = gDDS->GetSpeed(mCurveNum, false) * mSpeedScale * GetLevelDefaults(mApp).mClearCurveSpeedMult;
}

bool CurveMgr::IsCurveCleared() {
  Ball* aFront = GetForemostLiveBall(mBallList);
  if (aFront == nullptr) return true;  // no balls, or every one explodes
  const int aPoint = BorlLib::TruncToInt(aFront->GetWayPoint() + static_cast<float>(aFront->GetRadius()));
  // A front edge off either end of the path does not count as cleared, and the test also keeps the
  // index below within the waypoints.
  if (aPoint < 0 || aPoint >= mWayPointMgr->GetNumPoints()) return false;
  const WayPoint& aWayPoint = mWayPointMgr->mWayPoints[static_cast<size_t>(aPoint)];
  const float aWidth = static_cast<float>(mApp != nullptr ? mApp->ScreenScaleNum(mApp->mWidth) : 800);
  const float aHeight = static_cast<float>(mApp != nullptr ? mApp->ScreenScaleNum(mApp->mHeight) : 600);
  if (aWayPoint.mX < 0 || aWayPoint.mY < 0 || aWayPoint.mX >= aWidth || aWayPoint.mY >= aHeight) return true;
  // On such a level only leaving the screen earns the bonus; a chain hidden in the tunnel does
  // not.
  if (mLevel != nullptr && mLevel->mOffscreenClearBonus) return false;
  // Still inside the entry tunnel: the chain has left the visible curve too.
  for (int i = 0; i <= aPoint; ++i)
    if (!mWayPointMgr->InTunnel(i)) return false;
  return true;
}

}  // namespace Fayn
