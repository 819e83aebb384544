// Shots meeting a chain: the hit test and the side a shot goes in, gaps flown through, the merge step
// that slides a shot into its slot and pushes the chain apart, the new chain ball a finished merge
// becomes, and the ray query of the aim guide and laser.
#include "Corvane/App/BetaStats.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/BallSupport.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"

#include <algorithm>
#include <cstdint>

namespace Fayn {

namespace {

// The gap bonus of the smallest gap a shot flew through: 500 (250 endless) up to 64 points apart, less
// for wider gaps, at least 10, times the number of gaps when there were several.
int GapBonus(int theMinDist, int theNumGaps, bool isEndless) {
  const int anExcess = std::max(0, theMinDist - 64);
  int aBonus = (300 - anExcess) * (isEndless ? 250 : 500) / 300;
  aBonus -= aBonus % 10;
  if (aBonus <= 9) aBonus = 10;
  if (theNumGaps > 1) aBonus *= theNumGaps;
  return aBonus;
}

}  // namespace

bool CurveMgr::CheckCollision(Bullet* theBullet, bool) {
  if (theBullet == nullptr) return false;
  // A flying shot touching a merging one speeds that merge up.
  for (auto it = mMergingBullets.begin(); it != mMergingBullets.end(); ++it) {
    if (!theBullet->CollidesWithPhysically(*it, 0)) continue;
    (*it)->Update(1);
    AdvanceMergingBullet(it);
    break;
  }

  for (auto it = mBallList.begin(); it != mBallList.end();) {
    Ball* aBall = *it++;
    if (!aBall->CollidesWithPhysically(theBullet, 0) || aBall->GetBullet() != nullptr ||
        aBall->GetIsExploding()) {
      continue;
    }
    // Balls touching one that is receiving a shot keep their room for it.
    Ball* aPrev = aBall->GetPrevBall(true);
    Ball* aNext = aBall->GetNextBall(true);
    if ((aPrev != nullptr && aPrev->GetBullet() != nullptr) ||
        (aNext != nullptr && aNext->GetBullet() != nullptr))
      continue;

    const FaynVector3 aDelta(theBullet->GetX() - aBall->GetX(), theBullet->GetY() - aBall->GetY(), 0);
    const FaynVector3 aNormal = mWayPointMgr->CalcPerpendicular(aBall->GetWayPoint());
    const bool inFront = aDelta.Cross(aNormal).z < 0;
    if (mWayPointMgr->InTunnel(aBall, inFront)) continue;

    if (theBullet->GetIsCannon()) {
      DestroyByCannon(aBall);
      continue;
    }

    theBullet->SetHitBall(aBall, inFront);
    theBullet->SetMergeSpeed(mCurveDesc->mMergeSpeed);
    // The gap the shot lands in earns nothing.
    if (!inFront) {
      theBullet->RemoveGapInfoForBall(int(aBall->GetId()));
    } else if (Ball* anAhead = aBall->GetNextBall(false); anAhead != nullptr) {
      theBullet->RemoveGapInfoForBall(int(anAhead->GetId()));
    }
    BallSupport::PlaySample(SOUND_BALLCLICK2, 5);
    if (mWayPointMgr->CheckDiscontinuity(BorlLib::TruncToInt(aBall->GetWayPoint() - 80), 160))
      theBullet->mNearDiscontinuity = true;
    mMergingBullets.push_back(theBullet);
    return true;
  }
  return false;
}

bool CurveMgr::CheckGapShot(Bullet* theBullet) {
  if (theBullet == nullptr) return false;
  const int aRadius = theBullet->GetRadius();
  // A radius that truncates to 0 would make the walk stand still.
  const int aStride = std::max(1, 2 * aRadius);
  const float aRadiusSq = float(aRadius) * float(aRadius);
  const float x = theBullet->GetX();
  const float y = theBullet->GetY();
  const std::vector<WayPoint>& aPoints = mWayPointMgr->GetWayPointList();
  const int aCount = static_cast<int>(aPoints.size());
  auto isNear = [&](int i) {
    const float ax = aPoints[size_t(i)].mX - x;
    const float ay = aPoints[size_t(i)].mY - y;
    return ax * ax + ay * ay < aRadiusSq;
  };

  const int aLast = theBullet->GetCurCurvePoint(mCurveNum);
  if (aLast > 0 && aLast < aCount && isNear(aLast)) return false;
  theBullet->SetCurCurvePoint(mCurveNum, 0);

  for (int64_t i = 1; i < aCount; i += aStride) {
    const int aPoint = int(i);
    if (aPoints[size_t(aPoint)].mInTunnel || !isNear(aPoint)) continue;
    theBullet->SetCurCurvePoint(mCurveNum, aPoint);
    auto anAhead = std::find_if(mBallList.begin(), mBallList.end(),
                                [aPoint](const Ball* b) { return b->GetWayPoint() > float(aPoint); });
    if (anAhead == mBallList.end() || anAhead == mBallList.begin()) return false;
    Ball* aBall = *anAhead;
    Ball* aBehind = *std::prev(anAhead);
    // A front run that is all exploding leaves no gap to fly through.
    if (aBall->GetIsExploding() &&
        std::none_of(std::next(anAhead), mBallList.end(), [](const Ball* b) { return !b->GetIsExploding(); }))
      return false;
    const int aGap = BorlLib::TruncToInt(aBall->GetWayPoint() - aBehind->GetWayPoint());
    if (aGap <= 0) return false;
    return theBullet->AddGapInfo(mCurveNum, aGap, int(aBall->GetId()));
  }
  return false;
}

Ball* CurveMgr::CheckBallIntersection(const FaynVector3& theOrigin, const FaynVector3& theDirection,
                                      float& theT, bool skipExploding) {
  Ball* aNearest = nullptr;
  for (Ball* aBall : mBallList) {
    if (mWayPointMgr->InTunnel(BorlLib::TruncToInt(aBall->GetWayPoint()))) continue;
    if (skipExploding && aBall->GetIsExploding()) continue;
    float aT = 0;
    if (aBall->Intersects(theOrigin, theDirection, aT) && aT > 0 && aT < theT) {
      theT = aT;
      aNearest = aBall;
    }
  }
  return aNearest;
}

void CurveMgr::AdvanceBullets() {
  for (auto it = mMergingBullets.begin(); it != mMergingBullets.end();) AdvanceMergingBullet(it);
}

void CurveMgr::AdvanceMergingBullet(std::list<Bullet*>::iterator& theItr) {
  Bullet* aBullet = *theItr;
  DoMerge(aBullet);
  if (aBullet->GetHitPercent() < 1) {
    CountMergingColor(aBullet->GetColorType());
    ++theItr;
    return;
  }

  Ball* aHit = aBullet->GetHitBall();
  const bool inFront = aBullet->GetHitInFront();
  auto* aBall = new Ball();
  aBall->SetRotation(aBullet->GetRotation(), true);
  aBall->SetColorType(aBullet->GetColorType());
  aBall->SetPowerType(aBullet->GetPowerType(), false);
  mWayPointMgr->SetWayPoint(aBall, aBullet->GetWayPoint(), IsLooping());
  // The rolling animation starts at its first cel here.
  aBall->SetFrame(-aBall->GetFrame(IMAGE_BLUE_BALL, 1));
  BallList::iterator aPos;
  if (aHit != nullptr && aHit->mList == &mBallList) {
    aPos = aHit->GetListItr();
    if (inFront) ++aPos;
  } else {
    // The hit ball already left the chain (the curve is deleting it): the new ball goes in by its place.
    aPos = std::find_if(mBallList.begin(), mBallList.end(),
                        [aBall](const Ball* b) { return b->GetWayPoint() > aBall->GetWayPoint(); });
  }
  aBall->InsertInList(&mBallList, aPos, this);

  const int aMinGap = aBullet->GetMinGapDist();
  const int aNumGaps = aBullet->GetNumGaps();
  theItr = mMergingBullets.erase(theItr);
  delete aBullet;
  ++mTotalBalls;

  Ball* aPrev = aBall->GetPrevBall(false);
  Ball* aNext = aBall->GetNextBall(false);
  aBall->UpdateCollisionInfo(5);
  aBall->SetNeedCheckCollision(true);
  if (aPrev != nullptr && aPrev->GetCollidesWithNext()) aPrev->SetNeedCheckCollision(true);

  if (aMinGap > 0) {
    aBall->SetGapBonus(GapBonus(aMinGap, aNumGaps, mBoard != nullptr && mBoard->IsEndless()), aNumGaps);
  }
  if (CheckSetAfterMerge(aBall)) return;

  // Separated neighbours of the new ball's colour are pulled back together.
  auto isPartner = [aBall](Ball* b) {
    return b != nullptr && b->GetColorType() == aBall->GetColorType() && b->GetBullet() == nullptr &&
           !b->GetIsExploding();
  };
  if (aPrev != nullptr && !aPrev->GetCollidesWithNext() && isPartner(aPrev)) {
    aBall->SetSuckPending(true, false);
    aBall->SetSuckCount(1, true);
  } else if (aNext != nullptr && !aBall->GetCollidesWithNext() && isPartner(aNext)) {
    aBall->SetSuckPending(true, false);
    if (aNext->GetSuckCount() <= 0) aNext->SetSuckCount(1, true);
  } else {
    BreakClearRun();
    aBall->SetGapBonus(0, 0);
  }
}

void CurveMgr::DoMerge(Bullet* theBullet) {
  theBullet->CheckSetHitBallToPrevBall();
  Ball* aHit = theBullet->GetHitBall();
  if (aHit == nullptr) return;
  const bool aLoop = IsLooping();
  const bool inFront = theBullet->GetHitInFront();
  const float aRotation = theBullet->GetRotation();

  mWayPointMgr->SetWayPoint(theBullet, aHit->GetWayPoint(), aLoop);
  mWayPointMgr->FindFreeWayPoint(aHit, theBullet, inFront, aLoop, 0);
  theBullet->SetDestPos(theBullet->GetX(), theBullet->GetY());
  theBullet->SetRotation(aRotation, true);
  theBullet->SetRotation(mWayPointMgr->GetRotationForPoint(BorlLib::TruncToInt(theBullet->GetWayPoint())),
                         false);
  theBullet->Update(1);

  Ball* aPush = theBullet->GetPushBall();
  if (aPush != nullptr) {
    const float p = theBullet->GetHitPercent();
    const float aShotRadius = float(theBullet->GetRadius());
    const int aSlack = BorlLib::TruncToInt(-aShotRadius * (1 - p) / 2);
    const float aReach = p * p * (float(aPush->GetRadius()) + aShotRadius);
    const float anOld = aPush->GetWayPoint();
    mWayPointMgr->FindFreeWayPoint(theBullet, aPush, true, aLoop, aSlack);
    // Early in the merge the chain makes room only as fast as the reach grows.
    if (aPush->GetWayPoint() - theBullet->GetWayPoint() > aReach)
      mWayPointMgr->SetWayPoint(aPush, std::max(anOld, theBullet->GetWayPoint() + aReach), aLoop);
    aPush->SetNeedCheckCollision(true);
  }

  // A pull-back of another colour across the slot is stopped by the shot.
  Ball* aSucking = inFront ? aHit->GetNextBall(false) : aHit;
  if (aSucking != nullptr && aSucking->GetSuckBack() && aSucking->GetSuckCount() > 0 &&
      aSucking->GetColorType() != theBullet->GetColorType()) {
    aSucking->SetSuckCount(0, true);
  }
}

void CurveMgr::DeleteBullet(Bullet* theBullet) {
  if (theBullet == nullptr) return;
  mMergingBullets.remove(theBullet);
  delete theBullet;
}

void CurveMgr::DestroyByCannon(Ball* theBall) {
  if (mBoard != nullptr) {
    if (BetaStats* aStats = mBoard->GetBetaStats(); aStats != nullptr) aStats->BallExplodedFromPowerup(7);
    mBoard->IncScore(10, true, true);
  }
  if (theBall->GetPowerOrDestType(true) != PowerType_None && mApp != nullptr)
    mApp->SetAchievement("trigger_powerup");
  // Explosions come with the matches.
  if (mBoard != nullptr) mBoard->PlaySmallExplosionSound();
}

void CurveMgr::CountMergingColor(int theColor) {
  if (mBoard != nullptr && theColor >= 0 && theColor < kNumBallColors) ++mBoard->mBallColorMap[theColor];
}

// Matches come with the set checks; until then no merge completes a set.
bool CurveMgr::CheckSetAfterMerge(Ball*) { return false; }

void CurveMgr::BreakClearRun() {
  if (mBoard != nullptr) mBoard->ResetInARowBonus();
}

}  // namespace Fayn
