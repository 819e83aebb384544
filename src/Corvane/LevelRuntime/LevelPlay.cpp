// A level's play update and its firing rules, the frog's turn when it is given to the level, and the
// lookups of balls, treasure points and curve files.
#include "Corvane/LevelRuntime/Level.h"

#include "BorlLib/SoundPlayer.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Resources/ResourceTable.h"

#include <algorithm>
#include <cfloat>
#include <cstdint>

namespace Fayn {

namespace {

// The frog's aim, in radians, within which the first-shot tip lets a click fire.
constexpr float kShootHereMinAngle = 4.504f;
constexpr float kShootHereMaxAngle = 4.9049f;

}  // namespace

void Level::UpdatePlaying() {
  if (mMultTimer > 0 && --mMultTimer == 0 && mBoard != nullptr) mBoard->GauntletMultiplierEnded();

  for (Torch& aTorch : mTorches) {
    aTorch.Update();
    aTorch.mLightAlpha =
        aTorch.mBurning ? std::max(aTorch.mLightAlpha - 2, 0) : std::min(aTorch.mLightAlpha + 2, 255);
  }

  // The challenge bar runs towards the share of the threshold exploded; a smaller share makes it run on to
  // full, wrap to empty and grow again. Without a threshold there is no multiplier and the bar stays.
  if (mBoard != nullptr && mBoard->GauntletMode() && mMultThreshold > 0) {
    const float aTarget = float(mNumBallsExploded) / float(mMultThreshold);
    if (aTarget > mMultProgress || aTarget < mMultProgress - 0.001f) {
      const float anOld = mMultProgress;
      mMultProgress += 0.01f;
      if (anOld < aTarget && mMultProgress >= aTarget)
        mMultProgress = aTarget;
      else if (mMultProgress > 1.0f)
        mMultProgress = 0;
    }
  }

  const bool wasCruising = mReachedCruisingSpeed;
  mReachedCruisingSpeed = true;
  mAllCurvesAtRolloutPoint = true;
  bool haveSparkles = false;
  // The final-boss level's curves stand still until its scene hands over to play.
  if (!IsFinalBossLevel() || mFinalBossState == 6) {
    for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
      CurveMgr* aCurve = mCurveMgr[i];
      if (aCurve == nullptr) continue;
      // The light trails run one curve after the other.
      if (aCurve->UpdatePlaying() && i + 1 < mNumCurves && i + 1 < kMaxCurves && mCurveMgr[i + 1] != nullptr)
        mCurveMgr[i + 1]->mPathHilite = true;
      if (!aCurve->mPathSparkles.empty()) haveSparkles = true;
      if (!aCurve->HasReachedCruisingSpeed()) mReachedCruisingSpeed = false;
      if (!aCurve->HasReachedRolloutPoint()) mAllCurvesAtRolloutPoint = false;
      if (mSpeedUpTimer == 1) aCurve->mExtraSpeed = -1.0f;
      mFarthestBallPct = std::max(mFarthestBallPct, aCurve->GetFarthestBallPercent(true));
    }
  }

  if (!wasCruising && mReachedCruisingSpeed && mApp != nullptr && mApp->mSoundPlayer != nullptr)
    mApp->mSoundPlayer->FadeOut(mZone == 5 ? SOUND_UNDERWATER_ROLLOUT : SOUND_ROLLING, 0.01f);

  // Balls roll in once every trail has gone and no tutorial tip holds the start.
  if (!gAddBalls && !haveSparkles && (mBoard == nullptr || !mBoard->mPlayHeld)) {
    gAddBalls = true;
    for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
      if (mCurveMgr[i] != nullptr) mCurveMgr[i]->mPathHilite = false;
    }
  }

  if (mSpeedUpTimer > 0) --mSpeedUpTimer;

  // After the bar is full the chains speed up, more with every update of the pressure period.
  if (mBoard != nullptr && mBoard->HasAchievedVimu() && mPvtTimer > 0) {
    --mPvtTimer;
    const LevelMgr* aMgr = mApp != nullptr ? mApp->GetLevelMgr() : nullptr;
    if (aMgr != nullptr && aMgr->mPVT > 0) {
      const float f = float(aMgr->mPVT - mPvtTimer) / float(aMgr->mPVT);
      mPvtSlowSub = aMgr->mPVTSlowInc * f;
      mPvtSpeedAdd = aMgr->mPVTSpeedInc * f;
    }
  }
}

bool Level::CanFireBall() const {
  int aWinning = 0;
  while (aWinning < mNumCurves && aWinning < kMaxCurves && mCurveMgr[aWinning] != nullptr &&
         mCurveMgr[aWinning]->IsWinning())
    ++aWinning;
  const bool isGauntlet = mBoard != nullptr && mBoard->GauntletMode();
  if (isGauntlet) {
    const LevelMgr* aMgr = mApp != nullptr ? mApp->GetLevelMgr() : nullptr;
    if (mGauntletTime >= (aMgr != nullptr ? aMgr->mGauntletSessionLength : 0)) return false;
  }
  if (aWinning == mNumCurves) return false;
  if (mFinalBossIntro && !mFinalBossIntroDone) return false;
  // Without a player there is no first play to guide.
  const UserProfile* aProfile = mApp != nullptr ? mApp->mProfile : nullptr;
  if (aProfile == nullptr || aProfile->HasSeenHint(1)) return true;
  if (!mReachedCruisingSpeed && !isGauntlet && (mBoss == nullptr || !mBoss->AllowFrogToFire())) return false;
  if (mBoard == nullptr || mBoard->mTips.empty()) return true;
  // The first-shot tip lets only a shot along its arrow go.
  const float anAngle = mGun != nullptr ? mGun->GetAngle() : 0.0f;
  return mBoard->mTips.front()->mPulse && anAngle >= kShootHereMinAngle && anAngle <= kShootHereMaxAngle;
}

bool Level::CanDrawFrog() const {
  return !IsFinalBossLevel() || mFinalBossState == 6 || mFinalBossState > 10;
}

void Level::SetFrog(Gun* theGun) {
  mGun = theGun;
  if (mBoss != nullptr) mBoss->FrogInitialized(theGun);
  if (mSecondaryBoss != nullptr && mSecondaryBoss != mBoss) mSecondaryBoss->FrogInitialized(theGun);
  if (mGunType == 0 || theGun == nullptr || mCurveMgr[0] == nullptr) return;
  // A frog on a track turns towards the hole: the last point of the first curve. A curve without points
  // has no hole to turn to.
  const int anEnd = mCurveMgr[0]->mWayPointMgr->GetEndPoint();
  float aHoleX = 0;
  float aHoleY = 0;
  if (anEnd < 0 || !mCurveMgr[0]->GetXYFromWaypoint(anEnd, &aHoleX, &aHoleY)) return;
  if (mGunType == 1)
    theGun->SetDestAngle(float(theGun->GetCenterY()) > aHoleY ? -3.14159f : 0.0f);
  else
    theGun->SetDestAngle(float(theGun->GetCenterX()) > aHoleX ? -1.570795f : 1.570795f);
}

Ball* Level::GetBallById(int theId) {
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] == nullptr) continue;
    for (const BallList* aList : {&mCurveMgr[i]->mBallList, &mCurveMgr[i]->mPendingBalls}) {
      for (Ball* aBall : *aList) {
        if (int64_t(aBall->GetId()) == theId) return aBall;
      }
    }
  }
  return nullptr;
}

Ball* Level::GetBallAtXY(int x, int y) const {
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] == nullptr) continue;
    for (Ball* aBall : mCurveMgr[i]->mBallList) {
      if (aBall->Contains(float(x), float(y))) return aBall;
    }
  }
  return nullptr;
}

int Level::GetTotalBallsOnLevel() const {
  int aTotal = 0;
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr)
      aTotal += int(mCurveMgr[i]->mBallList.size() + mCurveMgr[i]->mPendingBalls.size());
  }
  return aTotal;
}

void Level::ForceTreasure(int theIndex) {
  // A point the level lacks is ignored.
  if (mBoard == nullptr || theIndex < 0 || size_t(theIndex) >= mTreasurePoints.size()) return;
  mBoard->mTreasurePointIdx = theIndex;
  mBoard->mTreasurePoint = &mTreasurePoints[size_t(theIndex)];
  mBoard->mTreasureDist1 = FLT_MAX;
  mBoard->mTreasureDist2 = FLT_MAX;
}

}  // namespace Fayn
