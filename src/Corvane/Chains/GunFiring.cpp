// Firing: the shot's timeline from the click to the balls handed to the board.
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/BallSupport.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Particles/PIEffect.h"

#include <cmath>

namespace Fayn {

namespace {

// The copy is allocated with new and returned as a raw pointer, so whoever receives it takes it
// over. mGun is set after the assignment so that the copy points at the gun passed in.
Bullet* CopyBullet(Gun* theGun, const Bullet& theSource) {
  Bullet* aCopy = new Bullet();
  *aCopy = theSource;
  aCopy->mGun = theGun;
  return aCopy;
}

}  // namespace

bool Gun::StartFire() {
  // A shot can start only from state 0 with a ball loaded; otherwise nothing changes.
  if (mFireState != 0 || mBullet == nullptr) return false;
  // In these modes true is returned with the ball and firing state untouched.
  if (LaserMode() || LightningMode()) return true;
  mFireProgress = 0;
  mFireState = 1;
  mBullet->SetJustFired(true);
  // A ball already marked as a cannon ball uses up no cannon shot.
  if (mCannonShots > 0 && !mBullet->GetIsCannon()) {
    mBullet->SetIsCannon(true);
    --mCannonShots;
  }
  const bool aCannon = mBullet->GetIsCannon();
  const bool aSkeletonBoss = mBoard != nullptr && mBoard->LevelIsSkeletonBoss();
  if (aCannon) {
    if (gApp != nullptr) gApp->PlaySample(aSkeletonBoss ? SOUND_ENERGYWEAPONFIRE : SOUND_CANNON_FIRE, 5);
    mBlastPlaying = true;
    if (mBlastEffect != nullptr) mBlastEffect->ResetAnim();
  }
  // A poisoned frog shoots along its current angle, any other along the angle it is turning to.
  const float t = (IsPoisoned() ? mAngle : mDestAngle) - kQuarterTurn;
  float aSpeed = IsSlow() ? mShotSpeed / 4 : mShotSpeed;
  if (aSkeletonBoss && aCannon) aSpeed = 28;
  mBullet->SetVelocity(aSpeed * std::cos(t), -aSpeed * std::sin(t));
  mBullet->mFireAngle = t;
  if (MakesBubbles()) DoBubbles(aCannon ? 15 : 5);
  // The side balls are copied after the cannon mark and speed are set. With angle t and spread 0.2
  // they leave at t - 0.2 and t + 0.2.
  if (aCannon && mSpread != 0) {
    for (const float d : {-mSpread, mSpread}) {
      Bullet* aSide = CopyBullet(this, *mBullet);
      aSide->mFireAngle = t + d;
      aSide->SetVelocity(aSpeed * std::cos(t + d), -aSpeed * std::sin(t + d));
      mQueuedShots.push_back(aSide);
    }
  }
  if (aCannon && mCannonShots == 0) {
    SetFrogType(FrogType_Normal, false);
    if (mBoard != nullptr) mBoard->CannonDisabled();
  }
  CalcAngle();
  return true;
}

// Each successful call hands over one ball. With two queued side balls, the first call returns the
// centre ball and the second the first side ball, both leaving state 1 so the next call succeeds
// at once. The third empties the gun's queue and returns to state 0.
Bullet* Gun::GetFiredBullet() {
  if (mFireState != 1 || mFireProgress < 0.9f || mBullet == nullptr) return nullptr;
  if (mBullet->mFiredCannonCopy) {
    mBullet->mFiredCannonCopy = false;
    return nullptr;
  }
  Bullet* aShot = mBullet;
  if (!mQueuedShots.empty()) {
    mBullet = mQueuedShots.front();
    mQueuedShots.pop_front();
    return aShot;
  }
  mFireState = 0;
  if (aShot->GetIsCannon()) {
    // The cannon frog keeps its ball: a copy leaves and the loaded one stays, unmarked.
    Bullet* aCopy = CopyBullet(this, *aShot);
    // These changes come after the copy, so the leaving ball keeps its cannon and just-fired
    // marks.
    aShot->mFiredCannonCopy = true;
    aShot->SetJustFired(false);
    aShot->SetIsCannon(false);
    return aCopy;
  }
  mBullet = nullptr;
  return aShot;
}

void Gun::PlayerDied() {
  mFireState = 0;
  mTongue = 0;
  mFireProgress = 1;
}

// State 1 advances at full rate even when slow; otherwise slowness quarters the step, from 0.07 to
// 0.0175. Progress stops at 1, but only state 2 ends here: state 1 waits for GetFiredBullet.
void Gun::UpdateFiring() {
  const float k = IsSlow() ? 4.0f : 1.0f;
  if (mFireState == 1) {
    mFireProgress += 0.15f;
    if (mFireProgress > 0.6f) {
      if (mBullet != nullptr) mBullet->Update(1);
      mTongue += 2.33f;
    }
  } else {
    mFireProgress += 0.07f / k;
    if (mFireState == 2) {
      mTongue -= 0.7f / k;
      if (mTongue < 0) mTongue = 0;
    }
  }
  if (mFireProgress > 1) {
    mFireProgress = 1;
    if (mFireState == 2) {
      mFireState = 0;
      mTongue = 0;
    }
  }
  if (mFireState == 0 && mTongue > 0) {
    mTongue -= 0.7f / k;
    if (mTongue < 0) mTongue = 0;
  }
}

}  // namespace Fayn
