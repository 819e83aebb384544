// The tiger's paws: a shot waits inside the tiger until a paw on the right side of the frog is free; the
// paw lifts, holds, lowers and swings, throws the skull along the shot's path, retracts and grows a new
// skull. Skulls whose shots are gone burn out in the dead list.
#include "Corvane/Bosses/BossTiger.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Bosses/TigerSkull.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Images/Image.h"
#include "OmbLib/OmbCommon.h"
#include "PIL/System.h"

#include <algorithm>

namespace Fayn {

namespace {

Skull* SkullOf(const BossBullet& theShot) { return static_cast<Skull*>(theShot.mUserPtr); }

// Side 1 is the left paw and 2 the right. The side also indexes the skull picture tables, so a
// value from a save has to pass this before it is used there.
bool IsSide(int32_t theSide) { return theSide == 1 || theSide == 2; }

int SkullXOff(int theSide) { return theSide == 1 ? SKULL_LEFT_X_OFF : SKULL_RIGHT_X_OFF; }
int SkullYOff(int theSide) { return theSide == 1 ? SKULL_LEFT_Y_OFF : SKULL_RIGHT_Y_OFF; }

// Image pixels in layout units.
int ToLayout(int thePixels) { return gApp != nullptr ? gApp->ScreenScaleNum(thePixels) : thePixels; }

// Never below 1, so the last cel's index cannot go negative. With the picture missing, the first
// cel step of the swing already makes the throw.
int SwipeCels() {
  const Image* aSwipe = IMAGE_BOSS_TIGER_SWIPE;
  return aSwipe != nullptr ? std::max(aSwipe->mColumns, 1) : 1;
}

}  // namespace

// An unknown id yields the front shot, so the result is null only when there are no shots.
// UpdateSwing has to know whether the paw's own shot is gone, and therefore searches for itself.
BossBullet* BossTiger::GetBulletById(int theId) {
  for (BossBullet& aShot : mBullets)
    if (aShot.mId == theId) return &aShot;
  return mBullets.empty() ? nullptr : &mBullets.front();
}

// The hit area is centred on the shot and three quarters of the left skull's size, for both sides:
// a width of 80 gives 60, starting 30 left of the centre.
TRect<int> BossTiger::GetBulletRect(BossBullet& theShot) const {
  const Image* aSkull = IMAGE_BOSS_TIGER_SKULL_LEFT;
  const int w = int(0.75f * float(ImageWidth(aSkull)));
  const int h = int(0.75f * float(ImageHeight(aSkull)));
  return TRect<int>(int(theShot.mX - float(w / 2)), int(theShot.mY - float(h / 2)), w, h);
}

// mUserInt1 carries the shot's progress: 0 waiting, 1 in a paw, 2 thrown. The result is true up to
// 1 and false once UpdateSwing has thrown it.
bool BossTiger::PreBulletUpdate(BossBullet& theShot, int) {
  if (theShot.mFireDelay > 0) {
    --theShot.mFireDelay;
    return theShot.mUserInt1 <= 1;
  }
  if (theShot.mUserInt1 != 0) return theShot.mUserInt1 <= 1;
  // The right paw has the first claim; each throws across the tiger's body, never beyond its own side.
  const int aLeft = int(mX - float(mWidth / 2));
  const float aFrogX = FrogCenterX();
  BossFiringState* aPaw = nullptr;
  int aSide = 0;
  // A frog that meets both tests gets the left paw only when the right one is busy. With neither
  // free the shot stays at 0 and asks again on the next call.
  if (aFrogX <= float(aLeft + PAW_RIGHT_X_OFF) && mRightPaw.mStage == BossFiringState::kIdle) {
    aPaw = &mRightPaw;
    aSide = 2;
  } else if (aFrogX > float(aLeft + PAW_LEFT_X_OFF) && mLeftPaw.mStage == BossFiringState::kIdle) {
    aPaw = &mLeftPaw;
    aSide = 1;
  }
  if (aPaw == nullptr) return true;
  *aPaw = BossFiringState();
  theShot.mUserInt2 = aSide;
  // The first paw to rise decides the lean; a second one rising meanwhile leaves it alone until
  // the leader has settled.
  if (mLeanDir == 0) mLeanDir = DirOf(*aPaw);
  aPaw->mBulletId = theShot.mId;
  aPaw->mStage = BossFiringState::kRaise;
  theShot.mUserInt1 = 1;
  const Image* anImage = gTigerBulletImages[aSide];
  const float anOriginX = mX - float(mWidth / 2) + float(ImageWidth(anImage) / 2) + float(SkullXOff(aSide));
  const float anOriginY = mY - float(mHeight / 2) + float(ImageHeight(anImage) / 2) + float(SkullYOff(aSide));
  const float anAngle = GetCanonicalAngleRad(
      FireBulletAtPlayer(&theShot, BorlLib::FloatRange(mMinBullet, mMaxBullet), anOriginX, anOriginY));
  theShot.mTargetVX = theShot.mVX;
  theShot.mTargetVY = theShot.mVY;
  // The swing adds the step on each update up to the throw and never compares with the target, so
  // exactly twelve updates would reach it. A shot angle of 3.14159 gives a target of about -1.57
  // and a step of about -0.13.
  aPaw->mTargetAngle = anAngle - (3.14159f + 1.570795f);
  aPaw->mAngle = 0;
  aPaw->mAngleStep = aPaw->mTargetAngle / 12;
  // A skull a hostile save left on a waiting shot burns out instead of leaking.
  if (Skull* anOld = SkullOf(theShot)) {
    anOld->mDying = true;
    anOld->StopEmitting();
    mDeadSkulls.push_back(anOld);
  }
  // The shot owns this Skull through mUserPtr until BossBulletDestroyed moves it to the dead list.
  auto* aSkull = new Skull(aSide == 1);
  aSkull->mSide = aSide;
  aSkull->mImage = gFiringImages[aSide];
  theShot.mUserPtr = aSkull;
  return true;
}

void BossTiger::UpdatePaw(BossFiringState& thePaw) {
  const int aDir = DirOf(thePaw);
  const bool isLeading = mLeanDir == aDir;
  switch (thePaw.mStage) {
    case BossFiringState::kRaise:
      thePaw.mRaise -= 3;
      thePaw.mSkullY -= 3;
      if (isLeading) thePaw.mTilt += 0.005f * float(aDir);
      // Steps of 3 pass -15 on the sixth update, at -18, and are set back to exactly -15.
      if (thePaw.mRaise < -15) {
        thePaw.mRaise = thePaw.mSkullY = -15;
        thePaw.mStage = BossFiringState::kHold;
      }
      return;
    case BossFiringState::kHold:
      ++thePaw.mTimer;
      if (isLeading) thePaw.mTilt += 0.005f * float(aDir);
      if (thePaw.mTimer > 4) {
        // The timer must be 0 again before the swing, where 0 means that the skull is not yet
        // thrown.
        thePaw.mTimer = 0;
        thePaw.mStage = BossFiringState::kLower;
      }
      return;
    case BossFiringState::kLower:
      thePaw.mSkullY += 2;
      thePaw.mRaise += 2;
      if (isLeading) thePaw.mTilt -= 0.01f * float(aDir);
      if (thePaw.mRaise >= 0) {
        thePaw.mRaise = thePaw.mSkullY = 0;
        thePaw.mStage = BossFiringState::kSwing;
      }
      return;
    case BossFiringState::kSwing:
      UpdateSwing(thePaw, aDir);
      return;
    case BossFiringState::kRetract:
      UpdateRetract(thePaw, aDir);
      return;
    case BossFiringState::kRegrow:
      thePaw.mSkullScale += 0.075f;
      // From 0 the scale passes 1.1 on the fifteenth step, at 1.125, and kSettle then shrinks it
      // back to exactly 1.
      if (thePaw.mSkullScale >= 1.1f) thePaw.mStage = BossFiringState::kSettle;
      return;
    case BossFiringState::kSettle:
      thePaw.mSkullScale -= 0.008f;
      if (thePaw.mSkullScale <= 1) {
        thePaw.mSkullScale = 1;
        thePaw.mStage = BossFiringState::kIdle;
        if (isLeading) mLeanDir = 0;
      }
      return;
    default:
      return;
  }
}

void BossTiger::UpdateSwing(BossFiringState& thePaw, int theDir) {
  if (thePaw.mTimer == 0) {
    BossBullet* aShot = nullptr;
    for (BossBullet& b : mBullets)
      if (b.mId == thePaw.mBulletId) aShot = &b;
    // A paw outlives its shot only through a damaged save: it lets go.
    if (aShot == nullptr || !IsSide(aShot->mUserInt2)) {
      thePaw = BossFiringState();
      return;
    }
    // The skull moves sideways at the shot's own speed, so its path in the paw runs on into the
    // flight.
    thePaw.mSkullY += 7.5f;
    thePaw.mSkullX += aShot->mVX;
    thePaw.mAngle += thePaw.mAngleStep;
    if (mLeanDir == theDir) thePaw.mTilt -= 0.01f * float(theDir);
    // The count is the tiger's, not the paw's, so the first cel can last anywhere from one to four
    // updates.
    if (mUpdateCount % 4 == 0) {
      if (thePaw.mSwipeCel == 1) thePaw.mSwipeAlpha = 255;
      ++thePaw.mSwipeCel;
      const int aCels = SwipeCels();
      if (thePaw.mSwipeCel >= aCels) {
        thePaw.mSwipeCel = aCels - 1;
        // The throw, from where the swing has carried the skull.
        const int aSide = aShot->mUserInt2;
        aShot->mUserInt1 = 2;
        if (Skull* aSkull = SkullOf(*aShot)) aSkull->mFlying = true;
        aShot->mUserFloat = thePaw.mAngle;
        const Image* anImage = gTigerBulletImages[aSide];
        const int w = ToLayout(ImageWidth(anImage));
        const int h = ToLayout(ImageHeight(anImage));
        // The shot starts at the skull's centre, carried by mSkullX and mSkullY. These must be
        // read before the next lines clear them for the new skull.
        aShot->mX = mX - float(mWidth / 2) + float(w / 2) + float(SkullXOff(aSide)) + thePaw.mSkullX;
        aShot->mY = mY - float(mHeight / 2) + float(h / 2) + float(SkullYOff(aSide)) + thePaw.mSkullY;
        thePaw.mSkullX = thePaw.mSkullY = thePaw.mAngleStep = thePaw.mTargetAngle = thePaw.mAngle = 0;
        thePaw.mSkullScale = 0;
        // A timer above 0 marks the throw as made: later updates only count down, and at 0 the paw
        // retracts.
        thePaw.mTimer = 15;
      }
    }
  } else if (--thePaw.mTimer == 0) {
    thePaw.mStage = BossFiringState::kRetract;
  }
  if (thePaw.mSwipeCel == 2) thePaw.mSwipeAlpha = std::max(thePaw.mSwipeAlpha - 255.0f / 19.0f, 0.0f);
}

void BossTiger::UpdateRetract(BossFiringState& thePaw, int theDir) {
  if (thePaw.mTimer > 0) {
    --thePaw.mTimer;
  } else if (mUpdateCount % 5 == 0) {
    // The swipe plays backwards, one cel every fifth update, and ends below 0. At cel 0 it waits
    // five updates and lights the upward streaks.
    --thePaw.mSwipeCel;
    if (thePaw.mSwipeCel < 0) {
      thePaw.mStage = BossFiringState::kRegrow;
    } else if (thePaw.mSwipeCel == 0) {
      thePaw.mTimer = 5;
      thePaw.mSwipeAlpha = 255;
    }
  }
  // The fade takes ten updates from 255, the time from reaching cel 0 to the second multiple of
  // five after it, so the streaks are gone as regrowing starts.
  if (thePaw.mSwipeCel == 0) thePaw.mSwipeAlpha = std::max(thePaw.mSwipeAlpha - 25.5f, 0.0f);
  if (thePaw.mTimer == 0 && mLeanDir == theDir && thePaw.mSwipeCel <= 1) {
    thePaw.mTilt += 0.04f * float(theDir);
    if ((theDir > 0 && thePaw.mTilt >= 0) || (theDir < 0 && thePaw.mTilt <= 0)) thePaw.mTilt = 0;
  }
}

void BossTiger::UpdateSkulls() {
  for (BossBullet& aShot : mBullets)
    if (Skull* aSkull = SkullOf(aShot)) aSkull->Update(aShot.mX, aShot.mY, aShot.mUserFloat, mLevel);
  for (auto it = mDeadSkulls.begin(); it != mDeadSkulls.end();) {
    Skull* aSkull = *it;
    // Dead skulls have no shot to follow; they are updated in place at zero until their particles
    // run out, and the list then deletes them.
    aSkull->Update(0, 0, 0, mLevel);
    if (aSkull->ParticlesGone()) {
      delete aSkull;
      it = mDeadSkulls.erase(it);
    } else {
      ++it;
    }
  }
}

void BossTiger::BossBulletDestroyed(BossBullet* theShot) {
  BossShoot::BossBulletDestroyed(theShot);
  // A paw keeps its shot's id after the throw, so a shot that ends early also resets a paw that is
  // still retracting or regrowing.
  for (BossFiringState* aPaw : {&mLeftPaw, &mRightPaw})
    if (aPaw->mBulletId == theShot->mId) *aPaw = BossFiringState();
  Skull* aSkull = SkullOf(*theShot);
  if (aSkull == nullptr) return;
  aSkull->StopEmitting();
  aSkull->mDying = true;
  mDeadSkulls.push_back(aSkull);
  // The dead list is now the only owner; a pointer left here could lead to a second delete.
  theShot->mUserPtr = nullptr;
}

void BossTiger::BulletHitPlayer(BossBullet& theShot) {
  BossShoot::BulletHitPlayer(theShot);
  if (Skull* aSkull = SkullOf(theShot)) {
    aSkull->mHitFrog = true;
    const float x = FrogCenterX();
    const float y = FrogCenterY();
    if (aSkull->mHitChunks != nullptr) aSkull->mHitChunks->SetPos(x, y);
    if (aSkull->mHitSmoke != nullptr) aSkull->mHitSmoke->SetPos(x, y);
  }
  const LevelMgr* aRules = gApp != nullptr ? gApp->GetLevelMgr() : nullptr;
  if (aRules == nullptr || aRules->mBossesCanAttackAffectedFrog) return;
  // Only skulls not yet thrown are dropped. They are just marked, so the list does not change
  // under the loop.
  for (BossBullet& b : mBullets)
    if (b.mFireDelay > 0 || b.mUserInt1 <= 1) b.mDead = true;
}

void BossTiger::DeleteAllBullets() {
  BossShoot::DeleteAllBullets();
  // The paws would otherwise go on holding ids of shots that no longer exist.
  mLeftPaw = BossFiringState();
  mRightPaw = BossFiringState();
}

}  // namespace Fayn
