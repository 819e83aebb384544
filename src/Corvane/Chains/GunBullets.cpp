// The frog's loaded and next ball: reloading, swapping, where the loaded ball sits.
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Resources/ResourceTable.h"

#include "OmbLib/OmbCommon.h"

namespace Fayn {

namespace {

// The caller owns the result and has to store it in one of the frog's ball slots.
Bullet* NewBullet(Gun* theGun, int theColor, PowerType thePower) {
  Bullet* aBullet = new Bullet();
  aBullet->mGun = theGun;
  aBullet->SetColorType(theColor);
  aBullet->SetPowerType(thePower, false);
  return aBullet;
}

}  // namespace

// Places the ball as if the frog were unturned, then rotates that point about the frog's centre by
// mAngle. Anything that changes the loaded ball or the fire progress calls this to bring the ball
// along.
void Gun::CalcAngle() {
  if (mBullet == nullptr) return;
  float x = mCurX - 2;
  const float aRestY = mCurY + static_cast<float>(mRestOffset);
  float y = aRestY;
  if (mFireState == 2) {
    const float aStartY = mCurY + static_cast<float>(mReloadStartOffset);
    y = aStartY + mFireProgress * (aRestY - aStartY);
  } else if (mFireState == 1) {
    // Past 0.6 the ball moves by itself and is left where its movement took it.
    if (mFireProgress > 0.6f) return;
    // The stroke is done at 0.6, so a progress of 0.3 puts the ball halfway to the end offset.
    y = aRestY + (mCurY + static_cast<float>(mFireEndOffset) - aRestY) * mFireProgress / 0.6f;
  }
  RotateXY(x, y, mCurX, mCurY, mAngle);
  // An origin of 0, 0 means none. Otherwise the ball slides from that point, which is not turned
  // with the frog, to its place on the tongue.
  if (gSuckMode && mFireState == 2 && (mReloadOriginX != 0 || mReloadOriginY != 0)) {
    x = (1 - mFireProgress) * static_cast<float>(mReloadOriginX) + mFireProgress * x;
    y = (1 - mFireProgress) * static_cast<float>(mReloadOriginY) + mFireProgress * y;
  }
  mBullet->SetPos(x, y);
  mBullet->SetRotation(mAngle, true);
}

// Moves the queue up by one: the loaded ball is deleted, the next one is loaded, and the new one
// becomes next.
void Gun::Reload(int theColor, bool animate, PowerType thePower) {
  Bullet* aNew = NewBullet(this, theColor, thePower);
  mFireProgress = 0;
  delete mBullet;
  mBullet = mNextBullet;
  // A shot is used up only when it turns a plain ball into a cannon ball.
  if (mCannonShots > 0 && mBullet != nullptr && !mBullet->GetIsCannon()) {
    mBullet->SetIsCannon(true);
    --mCannonShots;
  }
  mNextBullet = aNew;
  mFireState = 2;
  if (!animate) {
    mFireProgress = 1;
    mFireState = 0;
  }
  CalcAngle();
}

// Replaces the loaded ball alone; the next ball stays where it is.
void Gun::Reload2(int theColor, bool animate, PowerType thePower, int theOriginX, int theOriginY) {
  Bullet* aNew = NewBullet(this, theColor, thePower);
  if (thePower == PowerType_TriShot) aNew->SetIsCannon(true);
  mReloadOriginX = theOriginX;
  mReloadOriginY = theOriginY;
  mFireProgress = 0;
  delete mBullet;
  mBullet = aNew;
  mFireState = 2;
  if (!animate) {
    mFireProgress = 1;
    mFireState = 0;
  }
  CalcAngle();
}

void Gun::Reload3() {
  if (mBullet != nullptr || mNextBullet == nullptr) return;
  // Clears the origin a former Reload2 may have left, so the ball comes up from the frog itself.
  mReloadOriginX = mReloadOriginY = 0;
  mBullet = mNextBullet;
  mNextBullet = nullptr;
  mFireProgress = 0;
  mFireState = 2;
  CalcAngle();
}

void Gun::SwapBullets(bool playSound) {
  if (mFireState != 0 || mBullet == nullptr || mNextBullet == nullptr) return;
  if (!gSuckMode && mBullet->GetColorType() == mNextBullet->GetColorType()) return;
  if (playSound && gApp != nullptr) gApp->PlaySample(SOUND_BUTTON2);
  // The cannon mark belongs to the loaded place and not to the ball, so it stays there through the
  // swap.
  const bool aMarked = mBullet->GetIsCannon();
  std::swap(mBullet, mNextBullet);
  mBullet->SetIsCannon(aMarked);
  mNextBullet->SetIsCannon(false);
  CalcAngle();
}

void Gun::DeleteBullet() {
  if (mBullet == nullptr) return;
  delete mBullet;
  mBullet = mNextBullet;
  mNextBullet = nullptr;
}

void Gun::SetBulletType(int theColor) {
  if (mBullet != nullptr && theColor != -1) mBullet->SetColorType(theColor);
}

void Gun::SetNextBulletType(int theColor) {
  if (mNextBullet != nullptr && theColor != -1) mNextBullet->SetColorType(theColor);
}

void Gun::EmptyBullets(bool resetType) {
  if (resetType) {
    mLightningActive = false;
    SetFrogType(FrogType_Normal, true);
  }
  delete mNextBullet;
  mNextBullet = nullptr;
  delete mBullet;
  mBullet = nullptr;
  // Queued shots are owned by the frog as well and go with the two balls.
  for (Bullet* aShot : mQueuedShots) delete aShot;
  mQueuedShots.clear();
}

}  // namespace Fayn
