/*
 * Moves a shot and keeps its link with the chain ball it merges beside. The link has two ends,
 * mHitBall here and the ball's own one set through SetBullet, so SetHitBall and
 * CheckSetHitBallToPrevBall clear the old end, store the new ball and then link it. While mHitBall
 * is null the shot flies by its velocity; once it is set, Update slides the shot from the recorded
 * hit point to the destination as the progress runs from 0 to 1.
 */
#include "Corvane/Chains/Bullet.h"

#include <algorithm>

namespace Fayn {

Bullet::~Bullet() { SetBallInfo(nullptr); }

Bullet& Bullet::operator=(const Bullet& theOther) {
  if (this == &theOther) return *this;
  Ball::operator=(theOther);
  mHitBall = theOther.mHitBall;
  mVelX = theOther.mVelX;
  mVelY = theOther.mVelY;
  mHitX = theOther.mHitX;
  mHitY = theOther.mHitY;
  mHitDX = theOther.mHitDX;
  mHitDY = theOther.mHitDY;
  mDestX = theOther.mDestX;
  mDestY = theOther.mDestY;
  mHitPercent = theOther.mHitPercent;
  mMergeSpeed = theOther.mMergeSpeed;
  mFireAngle = theOther.mFireAngle;
  mShotUpdateCount = theOther.mShotUpdateCount;
  mHitInFront = theOther.mHitInFront;
  mRetargeted = theOther.mRetargeted;
  mJustFired = theOther.mJustFired;
  mNearDiscontinuity = theOther.mNearDiscontinuity;
  mFiredCannonCopy = theOther.mFiredCannonCopy;
  mGapInfo = theOther.mGapInfo;
  std::copy(std::begin(theOther.mCurCurvePoint), std::end(theOther.mCurCurvePoint), mCurCurvePoint);
  return *this;
}

void Bullet::SetBallInfo(Bullet* theBullet) {
  if (mHitBall != nullptr) mHitBall->SetBullet(theBullet);
}

void Bullet::SetHitBall(Ball* theBall, bool inFront) {
  // Must run while mHitBall still names the old ball; after the assignment below, that ball would
  // keep its link to this shot.
  SetBallInfo(nullptr);
  mRetargeted = false;
  mHitBall = theBall;
  UpdateHitPos();
  if (theBall != nullptr) {
    mHitDX = mX - theBall->GetX();
    mHitDY = mY - theBall->GetY();
  }
  mHitPercent = 0;
  mHitInFront = inFront;
  SetBallInfo(this);
}

void Bullet::CheckSetHitBallToPrevBall() {
  if (mRetargeted || mHitBall == nullptr) return;
  Ball* aPrev = mHitBall->GetPrevBall(false);
  if (aPrev == nullptr || !aPrev->CollidesWithPhysically(this, 0) || aPrev->GetIsExploding()) return;
  mRetargeted = true;
  SetBallInfo(nullptr);
  mHitBall = aPrev;
  mHitInFront = true;
  // The slide restarts from where the shot is now, so setting the progress back to 0 causes no
  // jump.
  UpdateHitPos();
  mHitDX = mX - aPrev->GetX();
  mHitDY = mY - aPrev->GetY();
  mHitPercent = 0;
  SetBallInfo(this);
}

Ball* Bullet::GetPushBall() {
  if (mHitBall == nullptr) return nullptr;
  Ball* aBall = mHitInFront ? mHitBall->GetNextBall(false) : mHitBall;
  if (aBall == nullptr) return nullptr;
  return mNearDiscontinuity || aBall->CollidesWithPhysically(this, 0) ? aBall : nullptr;
}

void Bullet::Update(float theStep) {
  ++mShotUpdateCount;
  // A shot never shows a hallucinated colour.
  mHallucinateColor = mColorType;
  if (mHitBall == nullptr) {
    mX += mVelX * theStep;
    mY += mVelY * theStep;
  } else if (!mIsExploding) {
    // A merge speed below 0 (a hostile save) must not carry the shot back past its hit point.
    mHitPercent = std::clamp(mHitPercent + mMergeSpeed, 0.0f, 1.0f);
    if (!mNearDiscontinuity) {
      // With mHitX 100, mDestX 120 and the default merge speed of 0.025, the first update gives
      // 100.5, and the slot is reached after about 40 updates.
      mX = mHitX + (mDestX - mHitX) * mHitPercent;
      mY = mHitY + (mDestY - mHitY) * mHitPercent;
    }
  }
  UpdateRotation();
}

void Bullet::MergeFully() {
  // With a merge speed of 0 or more, the clamp in Update holds the progress at 1, so the shot
  // lands on its destination at once, unless it is exploding or near a discontinuity.
  mHitPercent = 1;
  Update(1);
}

bool Bullet::AddGapInfo(int theCurve, int theDist, int theBallId) {
  for (const GapInfo& aGap : mGapInfo) {
    if (aGap.mBallId == theBallId) return false;
  }
  mGapInfo.push_back(GapInfo{theCurve, theDist, theBallId});
  return true;
}

void Bullet::RemoveGapInfoForBall(int theBallId) {
  mGapInfo.remove_if([theBallId](const GapInfo& aGap) { return aGap.mBallId == theBallId; });
}

int Bullet::GetMinGapDist() const {
  if (mGapInfo.empty()) return 0;
  int aMin = mGapInfo.front().mDist;
  for (const GapInfo& aGap : mGapInfo) aMin = std::min(aMin, static_cast<int>(aGap.mDist));
  return aMin;
}

int Bullet::GetCurCurvePoint(int theCurve) const {
  return theCurve >= 0 && theCurve < kMaxCurves ? mCurCurvePoint[theCurve] : 0;
}

void Bullet::SetCurCurvePoint(int theCurve, int thePoint) {
  if (theCurve >= 0 && theCurve < kMaxCurves) mCurCurvePoint[theCurve] = thePoint;
}

}  // namespace Fayn
