// What happens at a curve's two ends: balls leaving at the entry, balls vanishing at the end when they do
// not kill, the skull opening as the chain nears it, and the losing sequence that pours the chain in.
#include "Corvane/Chains/CurveMgr.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/LevelRuntime/Level.h"

#include "BorlLib/MathUtils.h"

#include <algorithm>
#include <cstdint>

namespace Fayn {

void CurveMgr::RemoveBallsAtFront() {
  if (!mCruisingSpeed || (mBoard != nullptr && mBoard->GauntletMode())) return;
  const float aLimit = mStopAddingBalls ? static_cast<float>(mCurveDesc->mTunnelExitPoint) : 1.0f;
  while (!mBallList.empty()) {
    Ball* aBall = mBallList.front();
    if (!(aBall->GetWayPoint() < aLimit)) break;
    // A shot merging at the entry leaves with the ball, unmerged.
    DeleteBullet(aBall->GetBullet());
    aBall->RemoveFromList();
    if (!aBall->GetIsExploding() && !mStopAddingBalls) {
      // Pushed back out of the curve: it comes in again later.
      mPendingBalls.push_front(aBall);
    } else {
      DeleteBall(aBall);
      if (mStopAddingBalls && mBoard != nullptr) mBoard->IncScore(10, true, true);
    }
    if (mBallList.empty() && mStopAddingBalls) mLastExplodedPoint = 0;
  }
}

void CurveMgr::RemoveBallsAtEnd() {
  if (gDieAtEnd || IsLooping()) return;
  const float anEnd = static_cast<float>(mWayPointMgr->GetEndPoint());
  while (!mBallList.empty()) {
    Ball* aBall = mBallList.back();
    if (aBall->GetWayPoint() < anEnd) break;
    aBall->RemoveFromList();
    DeleteBall(aBall);
  }
}

void CurveMgr::SetFarthestBall(int thePoint) {
  if (mBoard != nullptr && mBoard->GetGameState() == 2) return;
  if (mLevel == nullptr || mLevel->mHoleMgr == nullptr) return;
  const int g = std::max(0, mDangerPoint);
  const int aSpan = mWayPointMgr->GetNumPoints() - g;
  float aFraction = 0;
  if (thePoint >= g)
    aFraction = aSpan > 0 ? static_cast<float>(thePoint - g) / static_cast<float>(aSpan) : 1.0f;
  mLevel->mHoleMgr->SetPctOpen(mCurveNum, aFraction);
}

bool CurveMgr::CanFire() const {
  return mBallList.empty() ||
         mBallList.back()->GetWayPoint() < static_cast<float>(mWayPointMgr->GetEndPoint()) || IsLooping();
}

int CurveMgr::GetDistanceToDeath() const {
  if (!mInDanger || mBallList.empty()) return -1;
  const float aLeft = static_cast<float>(mWayPointMgr->GetNumPoints()) - mBallList.back()->GetWayPoint();
  return std::max(0, BorlLib::TruncToInt(aLeft));
}

bool CurveMgr::IsLosing() const {
  if (mAnyExploding || mBallList.empty() || IsLooping() || !mMergingBullets.empty() || mReverseTimer > 0)
    return false;
  if (mBallList.back()->GetWayPoint() < static_cast<float>(mWayPointMgr->GetEndPoint())) return false;
  return std::none_of(mBallList.rbegin(), mBallList.rend(),
                      [](const Ball* b) { return b->GetSuckCount() > 0; });
}

void CurveMgr::SetLosing() {
  while (!mMergingBullets.empty()) DeleteBullet(mMergingBullets.front());
  // The pour's speed: each ball starts at four times the chain's speed, in quarter points.
  const int aCount = BorlLib::TruncToInt(4 * mCurSpeed);
  for (Ball* aBall : mBallList) {
    aBall->CleanUpMultiplierOverlays();
    aBall->SetSuckCount(aCount, aBall->GetSuckBack());
  }
}

void CurveMgr::UpdateLosing() {
  const float anEnd = static_cast<float>(mWayPointMgr->GetEndPoint());
  const bool aLoop = IsLooping();
  for (auto it = mBallList.begin(); it != mBallList.end();) {
    Ball* aBall = *it++;
    const int aCount = aBall->GetSuckCount();
    if (aBall->GetWayPoint() < anEnd) {
      // Quarter points, rounded down.
      mWayPointMgr->SetWayPoint(aBall, aBall->GetWayPoint() + static_cast<float>(aCount >> 2), aLoop);
      // A count from a saved game's speed may already be the largest int.
      const int aNext = aCount < INT32_MAX ? aCount + 1 : aCount;
      aBall->SetSuckCount(aBall->GetWayPoint() >= anEnd ? 0 : aNext, aBall->GetSuckBack());
    } else if (aCount < 0) {
      aBall->SetSuckCount(aCount + 1, aBall->GetSuckBack());
    } else {
      aBall->RemoveFromList();
      DeleteBall(aBall);
    }
  }
  SetFarthestBall(mBallList.empty() ? 0 : BorlLib::TruncToInt(mBallList.back()->GetWayPoint()));
}

}  // namespace Fayn
