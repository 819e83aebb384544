#include "Corvane/Effects/ReversePowerEffect.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/WayPointMgr.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <cmath>

namespace Fayn {

ReversePowerEffect::ReversePowerEffect(float x, float y, const Ball* theBall) : PowerEffect(x, y) {
  Board* aBoard = gApp != nullptr ? gApp->GetBoard() : nullptr;
  if (theBall == nullptr || aBoard == nullptr) return;
  mCurve = aBoard->GetCurve(theBall);
  mWayPoint = mStartWayPoint = theBall->GetWayPoint();
  FollowCurve();
}

void ReversePowerEffect::FollowCurve() {
  WayPointMgr* aPoints = mCurve != nullptr ? mCurve->mWayPointMgr : nullptr;
  if (aPoints == nullptr) return;
  const FaynVector2 aPos = aPoints->GetPointPos(mWayPoint);
  mX = aPos.x;
  mY = aPos.y;
  mRotation = aPoints->GetRotationForPoint(BorlLib::TruncToInt(mWayPoint));
}

void ReversePowerEffect::Update() {
  if (IsDone()) return;
  PowerEffect::Update();
  if (!mDone) return;
  // The bloom has played out: run back along the curve.
  mWayPoint -= 20;
  FollowCurve();
  // A ball at the curve's very start has no way back: its first step ends the effect.
  mShrink = mStartWayPoint != 0 ? mWayPoint / mStartWayPoint : 0;
}

bool ReversePowerEffect::IsDone() const {
  // Without a curve there is no way back to show.
  return mCurve == nullptr || (mDone && mWayPoint < 0);
}

void ReversePowerEffect::Draw(Graphics* g) {
  if (IsDone()) return;
  DrawItems(g);
}

void ReversePowerEffect::MakeItemTransform(const EffectItem& theItem, Transform& theTransform) const {
  const float aScale = mDone ? mShrink : BorlLib::GetComponentValue(theItem.mScale, 1, mUpdates);
  theTransform.RotateRad(mRotation);
  theTransform.Scale(aScale, aScale);
}

void ReversePowerEffect::SyncState(DataSync& theSync) {
  PowerEffect::SyncState(theSync);
  theSync.SyncFloat(mWayPoint);
  theSync.SyncFloat(mStartWayPoint);
  theSync.SyncFloat(mRotation);
  theSync.SyncFloat(mShrink);
  // Past 2^24 a step of 20 no longer moves a float: such a place would never get back to the start.
  const auto isPlace = [](float theValue) { return std::fabs(theValue) <= 16777216.0f; };
  if (theSync.GetReader() != nullptr &&
      !(isPlace(mWayPoint) && isPlace(mStartWayPoint) && std::isfinite(mRotation) && std::isfinite(mShrink)))
    throw DataReaderException();
  theSync.SyncPointer(&mCurve);
}

}  // namespace Fayn
