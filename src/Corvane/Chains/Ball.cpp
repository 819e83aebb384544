/*
 * Holds the part of a ball that moves with the chain: copying and teardown, its place in a list,
 * contact tests, turning and the rolling frame. InsertInList gives the ball its list, its iterator
 * and its curve, and the neighbour lookups work from these until RemoveFromList clears the list.
 * Contact between two neighbours is one flag kept on the ball behind, so the calls about the
 * previous ball read or write that neighbour. The picture shown follows from the way point plus a
 * frame offset, so a ball rolls simply by being moved along the curve.
 */
#include "Corvane/Chains/Ball.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/BallSupport.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <cmath>
#include <cstdlib>
#include <iterator>

namespace Fayn {

std::atomic<uint32_t> Ball::mIdGen{0};
int32_t Ball::mLaserAnimCel = 0;

// fetch_add returns the value before the addition, so the first ball after a reset gets id 1, and
// two threads building balls at once still get different ids.
Ball::Ball() : mRadius(static_cast<float>(GetDefaultBallRadius())), mId(mIdGen.fetch_add(1) + 1) {}

// The copy also takes the id, the list and the iterator, while the list node still points at the
// other ball. Neighbour lookups therefore work from the copy, but just one of the two may call
// RemoveFromList, since both would erase the same node.
Ball& Ball::operator=(const Ball& theOther) {
  // Without this test a self-assignment would drop the overlay on the next line and then have
  // nothing left to copy.
  if (this == &theOther) return *this;
  CleanUpMultiplierOverlays();
  mInTunnel = theOther.mInTunnel;
  mMultOverlayAlpha = theOther.mMultOverlayAlpha;
  // A loaded overlay belongs to the other ball, which may go first: this ball gets its own copy.
  mOwnsMultOverlay = theOther.mOwnsMultOverlay && theOther.mMultOverlay != nullptr;
  mMultOverlay = mOwnsMultOverlay ? theOther.mMultOverlay->Duplicate() : theOther.mMultOverlay;
  mId = theOther.mId;
  mColorType = theOther.mColorType;
  mHallucinateColor = theOther.mHallucinateColor;
  mWayPoint = theOther.mWayPoint;
  mRotation = theOther.mRotation;
  mDestRotation = theOther.mDestRotation;
  mRotationStep = theOther.mRotationStep;
  mX = theOther.mX;
  mY = theOther.mY;
  mRadius = theOther.mRadius;
  mPulseStage = theOther.mPulseStage;
  mPulseTimer = theOther.mPulseTimer;
  mOverlayPulse = theOther.mOverlayPulse;
  mElectricOverlay = theOther.mElectricOverlay;
  mElectricExplode = theOther.mElectricExplode;
  mElectricCel = theOther.mElectricCel;
  mList = theOther.mList;
  mListItr = theOther.mListItr;
  mCurve = theOther.mCurve;
  mCollidesWithNext = theOther.mCollidesWithNext;
  mNeedCheckCollision = theOther.mNeedCheckCollision;
  mSuckPending = theOther.mSuckPending;
  mDrawWhileExploding = theOther.mDrawWhileExploding;
  mSuckFromCompacting = theOther.mSuckFromCompacting;
  mInLayerExplosion = theOther.mInLayerExplosion;
  mIsExploding = theOther.mIsExploding;
  mElectricExplosion = theOther.mElectricExplosion;
  mExplosionTimer = theOther.mExplosionTimer;
  mShouldRemove = theOther.mShouldRemove;
  mSpeedy = theOther.mSpeedy;
  mSuckBack = theOther.mSuckBack;
  mExpiredPowerTimer = theOther.mExpiredPowerTimer;
  mExpiredPowerType = theOther.mExpiredPowerType;
  mCannonState = theOther.mCannonState;
  mIsCannon = theOther.mIsCannon;
  mLaserTarget = theOther.mLaserTarget;
  mUpdateCount = theOther.mUpdateCount;
  mPowerAnimCel = theOther.mPowerAnimCel;
  mBullet = theOther.mBullet;
  mSuckCount = theOther.mSuckCount;
  mBackwardsCount = theOther.mBackwardsCount;
  mBackwardsSpeed = theOther.mBackwardsSpeed;
  mComboCount = theOther.mComboCount;
  mComboScore = theOther.mComboScore;
  mFrame = theOther.mFrame;
  mPowerCount = theOther.mPowerCount;
  mPowerFadeTimer = theOther.mPowerFadeTimer;
  mGapBonus = theOther.mGapBonus;
  mNumGaps = theOther.mNumGaps;
  mPowerFadeScale = theOther.mPowerFadeScale;
  mPowerFadeStep = theOther.mPowerFadeStep;
  mPulseIconCel = theOther.mPulseIconCel;
  mMultFrame1 = theOther.mMultFrame1;
  mMultFrame2 = theOther.mMultFrame2;
  mPowerType = theOther.mPowerType;
  mDestPowerType = theOther.mDestPowerType;
  mIsGuideBall = theOther.mIsGuideBall;
  mBlink = theOther.mBlink;
  mBlinkTimer = theOther.mBlinkTimer;
  mLastFrame = theOther.mLastFrame;
  mGun = theOther.mGun;
  return *this;
}

Ball::~Ball() {
  // mCurve survives RemoveFromList, so a ball taken out of its chain still reports its end here;
  // the curve must outlive it.
  if (mCurve != nullptr && mCurve->mBoard != nullptr) mCurve->mBoard->BallDeleted(this);
  // Balls also die outside play (level definitions, shutdown): no board, no guide ball.
  Board* aBoard = BallSupport::GameBoard();
  // The board holds the guide ball by pointer, which would dangle after this ball is gone.
  if (aBoard != nullptr && aBoard->GetGuideBall() == this) aBoard->GuideBallInvalidated();
  CleanUpMultiplierOverlays();
}

// Both fields are reset at the end, so a second call does nothing. With no application left, a
// borrowed overlay is just forgotten, as there is no pool to return it to.
void Ball::CleanUpMultiplierOverlays() {
  if (mMultOverlay != nullptr) {
    if (mOwnsMultOverlay) {
      delete mMultOverlay;
    } else if (gApp != nullptr) {
      gApp->ReleaseGenericCachedEffect(mMultOverlay);
    }
  }
  mMultOverlay = nullptr;
  mOwnsMultOverlay = false;
}

void Ball::SetGapBonus(int theBonus, int theNumGaps) {
  // The fields are 16 bits wide, so values outside 0 to 65535 wrap: 65536 is stored as 0.
  mGapBonus = static_cast<uint16_t>(theBonus);
  mNumGaps = static_cast<uint16_t>(theNumGaps);
}

void Ball::SetSuckPending(bool thePending, bool fromCompacting) {
  mSuckPending = thePending;
  mSuckFromCompacting = fromCompacting;
}

void Ball::SetSuckCount(int theCount, bool theSuckBack) {
  mSuckCount = theCount;
  mSuckBack = theSuckBack;
}

void Ball::SetIsCannon(bool theIsCannon) {
  mIsCannon = theIsCannon;
  mCannonState = 0;
}

// DrawBottomLayer reads theGun while the flag is on, to point the burn away from it, so the
// pointer must stay valid until then.
void Ball::DoLaserAnim(bool theOn, Gun* theGun) {
  mLaserTarget = theOn;
  mGun = theGun;
}

// False for the first ball of a list and for a ball outside one; the setter below does nothing in
// those cases.
bool Ball::GetCollidesWithPrev() {
  Ball* aPrev = GetPrevBall();
  return aPrev != nullptr && aPrev->mCollidesWithNext;
}

void Ball::SetCollidesWithPrev(bool theCollides) {
  Ball* aPrev = GetPrevBall();
  if (aPrev != nullptr) aPrev->mCollidesWithNext = theCollides;
}

// The ball must not be in a list already, or its old node would stay behind with no iterator to
// erase it. Keeping the iterator works because std::list leaves it valid when other nodes come and
// go.
void Ball::InsertInList(BallList* theList, BallList::iterator thePosition, CurveMgr* theCurve) {
  mListItr = theList->insert(thePosition, this);
  mList = theList;
  mCurve = theCurve;
}

// The iterator is stale afterwards, and the null mList is what keeps the neighbour lookups away
// from it. Contact flags are not refreshed here.
void Ball::RemoveFromList() {
  if (mList == nullptr) return;
  mList->erase(mListItr);
  mList = nullptr;
}

bool Ball::CollidesWith(Ball* theOther, int thePad) {
  // Widened to 64 bits so the difference cannot overflow. With a default radius of 10 and a pad of
  // 2 the limit is 24: way points 100.9 and 123.9 are 23 apart and touch, 100.9 and 124.0 are 24
  // apart and do not.
  const int64_t aApart =
      static_cast<int64_t>(BorlLib::TruncToInt(mWayPoint)) - BorlLib::TruncToInt(theOther->mWayPoint);
  return std::llabs(aApart) < 2 * (static_cast<int64_t>(GetDefaultBallRadius()) + thePad);
}

bool Ball::CollidesWithPhysically(Ball* theOther, int thePad) {
  const float aDX = theOther->mX - mX;
  const float aDY = theOther->mY - mY;
  // The pad counts twice, once for each ball, while the point version below adds it once. Radii of
  // 10 and 10 with a pad of 2 reach 24; squares are compared, which saves a root.
  const int64_t aReach =
      static_cast<int64_t>(theOther->GetRadius()) + 2 * static_cast<int64_t>(thePad) + GetRadius();
  return aDX * aDX + aDY * aDY < static_cast<float>(aReach * aReach);
}

bool Ball::CollidesWithPhysically(float x, float y, int thePad) {
  const float aDX = x - mX;
  const float aDY = y - mY;
  const int64_t aReach = static_cast<int64_t>(GetRadius()) + thePad;
  return aDX * aDX + aDY * aDY < static_cast<float>(aReach * aReach);
}

bool Ball::Contains(float x, float y) {
  const int64_t aDX = BorlLib::TruncToInt(x - mX);
  const int64_t aDY = BorlLib::TruncToInt(y - mY);
  // The hit area is 3 units smaller than the ball. At radius 20 the reach is 17: an offset of 16.9
  // truncates to 16 and hits, 17.9 truncates to 17 and misses.
  const int64_t aReach = static_cast<int64_t>(GetRadius()) - 3;
  return aDX * aDX + aDY * aDY < aReach * aReach;
}

// Solves a*t*t + b*t + q = 0 for the ray. For a ball of radius 11 at (100, 0) and a ray from the
// origin along (1, 0, 0), the circle has radius 20, b is -200, q is 9600, the discriminant 1600
// and theT 80. The direction must not be zero, as a is a divisor. On a miss theT is left alone; it
// is negative when the nearer crossing lies behind the origin.
bool Ball::Intersects(const FaynVector3& theOrigin, const FaynVector3& theDirection, float& theT) {
  const FaynVector3 aToOrigin = theOrigin - FaynVector3(mX, mY, 0);
  const float aRadius = 2 * (mRadius - 1);
  const float a = theDirection.Dot(theDirection);
  const float b = 2 * aToOrigin.Dot(theDirection);
  const float q = aToOrigin.Dot(aToOrigin) - aRadius * aRadius;
  const float aDiscriminant = b * b - 4 * a * q;
  if (aDiscriminant < 0) return false;
  theT = (-b - std::sqrt(aDiscriminant)) / (2 * a);
  return true;
}

// Refreshes the links on both sides, the one behind being stored in the previous ball. The last
// ball of a list gets false.
void Ball::UpdateCollisionInfo(int thePad) {
  Ball* aPrev = GetPrevBall();
  if (aPrev != nullptr) aPrev->mCollidesWithNext = aPrev->CollidesWith(this, thePad);
  Ball* aNext = GetNextBall();
  mCollidesWithNext = aNext != nullptr && aNext->CollidesWith(this, thePad);
}

// theAngle must be finite, as each pass shifts it by one turn. From 0.1 towards 6.2 the gap is
// 6.1, so the target becomes about -0.083 and the ball turns back a little instead of nearly all
// the way round. Half a turn takes about 30 steps.
void Ball::TurnTowards(float theAngle) {
  // A loop, not a modulo, so the result is the same to the bit.
  while (std::fabs(theAngle - mRotation) > 3.14159f) {
    if (theAngle > mRotation) {
      theAngle -= 6.28318f;
    } else {
      theAngle += 6.28318f;
    }
  }
  mDestRotation = theAngle;
  mRotationStep = theAngle < mRotation ? -0.10471967f : 0.10471967f;
}

void Ball::StepRotation() {
  mRotation += mRotationStep;
  // Passing the target snaps to it and zeroes the step, which ends the turn for UpdateRotation.
  if ((mRotationStep > 0 && mRotation > mDestRotation) || (mRotationStep < 0 && mRotation < mDestRotation)) {
    mRotation = mDestRotation;
    mRotationStep = 0;
  }
}

Image* Ball::BallImageOf(int theColor) {
  if (theColor < 0 || theColor > 5) return nullptr;
  if (BallSupport::Colorblind() && theColor == 3) return GetImageById(IMAGE_GREEN_BALL_CBM_ID);
  if (BallSupport::Colorblind() && theColor == 4) return GetImageById(IMAGE_PURPLE_BALL_CBM_ID);
  // Relies on the six ball image ids being consecutive and in colour order.
  return GetImageById(IMAGE_BLUE_BALL_ID + theColor);
}

namespace {

// At least 1, even for a null image, because callers divide by it.
int RowsOf(const Image* theImage) { return theImage != nullptr && theImage->mRows > 1 ? theImage->mRows : 1; }

}  // namespace

void Ball::RandomizeFrame() { mFrame = BorlLib::SafeRand() % RowsOf(GetBallImage()); }

void Ball::SetFrame(int n) {
  const int aRows = RowsOf(GetBallImage());
  // Cancels the way point that GetFrame adds later. With 50 rows, n 3 and way point 10.5 the
  // offset is 50 - 13 = 37, and GetFrame then shows (10 + 37) % 50 = 47, three cels before the
  // wrap.
  mFrame = aRows - static_cast<int>(BorlLib::TruncToInt(static_cast<float>(n) + mWayPoint) % aRows);
}

void Ball::IncFrame(int n) {
  const int aRows = RowsOf(GetBallImage());
  mFrame = static_cast<int>((static_cast<int64_t>(mFrame) + n) % aRows);
  // C++ remainders keep the sign: with 50 rows, frame 2 and n -5 give -3, which becomes 47.
  if (mFrame < 0) mFrame += aRows;
}

int Ball::GetFrame(Image* theImage, int theDivisor) {
  if (theImage == nullptr) return 0;
  const int64_t aRows = RowsOf(theImage);
  const int64_t aColumns = theImage->mColumns > 1 ? theImage->mColumns : 1;
  const int64_t aCels = aColumns == 1 ? aRows : aRows * aColumns;
  const int64_t aDivisor = theDivisor > 0 ? theDivisor : 1;
  // Way point 25.7 with divisor 2, offset 5 and 10 cels gives (12 + 5) % 10 = 7. A negative result
  // is mirrored below, -3 to 3, so the index stays in range.
  const int64_t aFrame = (BorlLib::TruncToInt(mWayPoint) / aDivisor + mFrame) % aCels;
  return static_cast<int>(aFrame < 0 ? -aFrame : aFrame);
}

}  // namespace Fayn
