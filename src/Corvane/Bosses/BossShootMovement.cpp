// How a shooting boss moves and what one of its updates does: destinations inside the patrol range,
// travel and hover, strafing, warp points, teleporting, following the frog, the enrage standstill, and
// the new movement a berserk tier may bring.
#include "Corvane/Bosses/BossShoot.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Foundation/MTRand.h"

#include <cmath>
#include <utility>

namespace Fayn {

namespace {

// Whether a new destination lies before the boss on its axis: when there is no room behind it, not when
// there is none before it, else by a coin.
bool GoesBack(float theStart, float theEnd, float thePos, float theGap) {
  // With no room on either side the first test wins and the boss goes ahead. For a range of 100 to
  // 700, a position of 150 and a gap of 140, 150 - 140 = 10 lies before the start, so the result
  // is false.
  if (theStart >= thePos - theGap) return false;
  if (thePos + theGap >= theEnd) return true;
  return Rand() % 100 <= 49;
}

}  // namespace

int BossShoot::GetMinXDist(int theDist) {
  const int h = mWidth / 2;
  const float aGap = float(theDist) + float(h);
  const bool goesLeft = GoesBack(float(mStartX), float(mEndX), mX, aGap);
  // The gap is theDist plus half the width. For a width of 100, theDist 100, mX 400 and a range of
  // 100 to 700 the gap is 150: going left gives 100 to 250, going right 550 to 700. The inset
  // below then raises the left case's low end to 110.
  int aLow = goesLeft ? mStartX : BorlLib::TruncToInt(mX + aGap);
  int aHigh = goesLeft ? BorlLib::TruncToInt(mX - aGap) : mEndX;
  // Kept 10 inside the range when the boss's edge would stand outside it.
  if (int64_t(aLow) + h > mEndX)
    aLow = WrappedDifference(mEndX, 10);
  else if (int64_t(aLow) - h < mStartX)
    aLow = WrappedSum(mStartX, 10);
  // The inset can lift the low bound past the high one: with the range starting at 100 and mX -
  // aGap at 105, the bounds are 110 and 105 and must change places before the draw.
  if (aLow > aHigh) std::swap(aLow, aHigh);
  return BorlLib::IntRange(aLow, aHigh);
}

int BossShoot::GetMinYDist(int theDist) {
  const int h = mHeight / 2;
  const float aGap = float(theDist) + float(h);
  const bool goesUp = GoesBack(float(mStartY), float(mEndY), mY, aGap);
  // Unlike on x, there is no inset of 10 here, so the boss's centre may be sent right to a limit
  // of the range.
  int aLow = goesUp ? mStartY : BorlLib::TruncToInt(mY + aGap);
  int aHigh = goesUp ? BorlLib::TruncToInt(mY - aGap) : mEndY;
  if (aLow > aHigh) std::swap(aLow, aHigh);
  return BorlLib::IntRange(aLow, aHigh);
}

void BossShoot::CalcDestX(int theDist) {
  if (mStrafe)
    mDestX = float(mX < float(mEndX) ? mEndX : mStartX);
  else
    mDestX = float(GetMinXDist(theDist));
  // A destination equal to the present position gives a negative speed, and AtDest's "at or below"
  // test then counts the boss as arrived.
  mMoveVelocity = mDestX > mX ? mMoveSpeed : -mMoveSpeed;
}

void BossShoot::CalcDestY(int theDist) {
  if (mStrafe)
    mDestY = float(mY < float(mEndY) ? mEndY : mStartY);
  else
    mDestY = float(GetMinYDist(theDist));
  mMoveVelocity = mDestY > mY ? mMoveSpeed : -mMoveSpeed;
}

// Moves run on x when the boss has a horizontal range, else on y.
void BossShoot::CalcDest(int theDist) {
  if (mStartX > 0)
    CalcDestX(theDist);
  else
    CalcDestY(theDist);
}

bool BossShoot::AtDest() {
  // The sign of the speed picks the comparison, so overshooting counts as arriving. A start of 0
  // marks an axis as unused. At speed 4, a step from 398 to 402 passes 400, and StepAlongAxis puts
  // the boss back on 400.
  if (mMoveVelocity > 0) return (mStartX > 0 && mX >= mDestX) || (mStartY > 0 && mY >= mDestY);
  return (mStartX > 0 && mX <= mDestX) || (mStartY > 0 && mY <= mDestY);
}

bool BossShoot::StepAlongAxis() {
  if (mStartX > 0)
    mX += mMoveVelocity;
  else
    mY += mMoveVelocity;
  if (!AtDest()) return false;
  if (mStartX > 0)
    mX = mDestX;
  else
    mY = mDestY;
  return true;
}

void BossShoot::HoverAgain() { mHoverTimer = BorlLib::IntRange(mMinHover, mMaxHover); }

void BossShoot::WarpToPoint(bool playSound) {
  if (mWarpPoints.empty()) return;
  const int aCount = int(mWarpPoints.size());
  // The draw is repeated while it gives the point used last. The count test in that loop matters:
  // with a single point the loop would not end. An index of -1 matches no point, so the first warp
  // may go to any of them.
  int anIndex = Rand() % aCount;
  while (anIndex == mLastWarpIndex && aCount > 1) anIndex = Rand() % aCount;
  mX = float(mWarpPoints[size_t(anIndex)].first);
  mY = float(mWarpPoints[size_t(anIndex)].second);
  mLastWarpIndex = anIndex;
  if (playSound) PlaySoundA(8);
}

void BossShoot::EndHoverOnHit() {
  mHoverTimer = 0;
  // A teleporting boss starts to vanish at once, even if it was in the middle of appearing;
  // UpdateTeleport sets the next wait when it has reappeared.
  if (mTeleportTimer != -1) {
    mTeleportState = -1;
    mTeleportFade = 0;
    mTeleportTimer = 0;
  } else if (mWarpPoints.empty()) {
    mHoverOffsetX = mHoverOffsetY = 0;
    CalcDest(mMinFlightDist);
    // The escape speed lasts until the next destination.
    if (mFlightSpeed > 0) mMoveVelocity = mMoveVelocity < 0 ? -mFlightSpeed : mFlightSpeed;
  } else if (mWarpTimer == 0) {
    // The warp is set only when none is pending, so further hits do not put it off. Until Update
    // counts it down, UpdateMovement keeps the boss still and firing nothing.
    mWarpTimer = 300;
  }
}

void BossShoot::BerserkActivated(int theHealthLimit) {
  Boss::BerserkActivated(theHealthLimit);
  if (mEnrageShieldRestore) {
    for (ShieldQuadrant& aQuadrant : mShieldQuadrants) {
      aQuadrant.mRespawnTimer = 0;
      aQuadrant.mHP = mShieldHP;
    }
  }
  mEnrageTimer = mEnrageDelay;
  for (const BossBerserkMovement& aMove : mBerserkMovements) {
    if (aMove.mHealthLimit != theHealthLimit) continue;
    mStartX = aMove.mStartX;
    mStartY = aMove.mStartY;
    mEndX = aMove.mEndX;
    mEndY = aMove.mEndY;
    // Read before the list is replaced: a boss that already warped keeps its hover and uses the
    // new points when that hover ends, while one that gets its first points warps at once.
    const bool hadWarpPoints = !mWarpPoints.empty();
    mWarpPoints = aMove.mWarpPoints;
    if (aMove.mX != BossBerserkMovement::kNotGiven) SetX(float(aMove.mX));
    if (aMove.mY != BossBerserkMovement::kNotGiven) SetY(float(aMove.mY));
    if (mWarpPoints.empty()) {
      // SyncState accepts a saved index only below the number of points, so an empty list needs
      // -1.
      mLastWarpIndex = -1;
      mHoverTimer = 0;
      if (mStartY > 0)
        CalcDestY(100);
      else
        CalcDestX(100);
    } else if (!hadWarpPoints) {
      HoverAgain();
      WarpToPoint(true);
    }
    return;
  }
}

void BossShoot::UpdateTeleport() {
  if (mTeleportState == 0) return;
  // Each half of a teleport takes about 20 updates. The boss jumps between the halves, and its
  // destination is chosen after the jump because it depends on the new position.
  mTeleportFade += 0.05f;
  if (mTeleportFade < 1.0f) return;
  mTeleportFade = 0;
  if (mTeleportState == -1) {
    mTeleportState = 1;
    mX = float(GetMinXDist(100));
    CalcDestX(100);
  } else {
    mTeleportTimer = BorlLib::IntRange(mTeleportMinTime, mTeleportMaxTime);
    mTeleportState = 0;
  }
}

void BossShoot::UpdateMovement(bool wasAtRest) {
  const bool isFollowing = mMoveMode != 0;
  if (isFollowing) {
    // The pending x is taken when the timer reaches 0 and once more when it reaches -1, after
    // which mDestX stands until the timer is set again. A timer of 3 takes it on the third and
    // fourth updates.
    if (mMoveDelayTimer >= 0 && --mMoveDelayTimer <= 0) mDestX = mPendingDestX;
    if (!BorlLib::_eq(mX, mDestX)) {
      // mAccel is a plain step per update, not a growing speed. The default of 999999 exceeds any
      // usual distance, so the boss arrives in one update.
      const float aStep = mDestX > mX ? mAccel : -mAccel;
      mX += aStep;
      if ((aStep > 0 && mX > mDestX) || (aStep < 0 && mX < mDestX)) mX = mDestX;
    }
  }
  const bool isStill = mWarpTimer != 0 || mEnrageTimer != 0;
  if (mHoverTimer == 0 && !isStill && !wasAtRest && !mStrafe && !isFollowing) {
    if (StepAlongAxis()) {
      // The hover length must be drawn first, since the cap below reads it: a hover of 100 and a
      // drawn wait of 150 give a wait of 50.
      HoverAgain();
      mFireTimer = BorlLib::IntRange(mMinFire, mMaxFire);
      // The first volley of a hover never waits past its end.
      if (mFireTimer > mHoverTimer) mFireTimer = mHoverTimer / 2;
    }
    return;
  }
  if (!(mHoverTimer > 0 || mStrafe || isFollowing) || isStill) return;
  if (!mStrafe) {
    const float c = float(mUpdateCount);
    // The bob runs from -7 to 11 on x and from -3 to 9 on y. The y wave repeats every 180 updates
    // and the x wave every 360, which traces a figure of eight.
    mHoverOffsetX = int(2.0f - 9.0f * std::cos(c * 3.14159f / 180.0f));
    mHoverOffsetY = int(3.0f + 6.0f * std::sin(2.0f * c * 3.14159f / 180.0f));
  } else if (mWarpPoints.empty() && StepAlongAxis()) {
    CalcDest(100);
  }
  // The decrement stands last in the condition so that strafing and following bosses do not use up
  // a hover time.
  if (!mStrafe && !isFollowing && --mHoverTimer == 0) {
    if (mWarpPoints.empty()) {
      mHoverOffsetX = mHoverOffsetY = 0;
      CalcDest(100);
    } else {
      WarpToPoint(true);
      HoverAgain();
    }
  }
  if (mFireTimer > 0) --mFireTimer;
  if (mAttackDelayTimer > 0) --mAttackDelayTimer;
  // When an attack is refused the timer stays at 0, so the boss asks again on each active update.
  if (mFireTimer == 0 && MayAttack() && CanFire()) FireVolley();
}

void BossShoot::Update(float theFrac) {
  Boss::Update(theFrac);
  const bool wasAtRest = AtDest();
  if (mDying || mHP <= 0) return;
  if (mTeleportTimer > 0) --mTeleportTimer;
  const bool areCurvesReady = CurvesReady();
  const bool isShown = IsFullyShown();
  // A due teleport waits at 0 until all of this holds. Requiring a running fire timer keeps the
  // boss from vanishing when a volley is due.
  if (mTeleportTimer == 0 && isShown && mFireTimer > 0 && !IsStunned() && areCurvesReady &&
      mTeleportState == 0) {
    mTeleportState = -1;
    mTeleportFade = 0;
  }
  UpdateTeleport();
  if (!IsStunned() && areCurvesReady && isShown) {
    if (IsImpatient()) {
      // Both ends of each speed range rise together, so the spread stays the same; 1000 impatient
      // updates add about 0.3.
      mMinBullet += 0.0003f;
      mMaxBullet += 0.0003f;
      mRetalSpeedMin += 0.0003f;
      mRetalSpeedMax += 0.0003f;
      if (mFireTimer > 100) --mFireTimer;
    }
    if (mUseShield) UpdateShield();
    if (mColorVampire && mVampColorTimer > 0 && --mVampColorTimer == 0) PickVampColor(false);
    if (mTeleportState == 0 && !mFreezeMovement) UpdateMovement(wasAtRest);
  }
  if (!isShown) return;
  // Shots, the forced warp and the enrage standstill run on while the boss is stunned, because
  // they stand outside the stun test above.
  UpdateBullets();
  if (mWarpTimer > 0 && --mWarpTimer == 0) {
    WarpToPoint(true);
    HoverAgain();
  }
  if (mEnrageTimer > 0) --mEnrageTimer;
}

}  // namespace Fayn
