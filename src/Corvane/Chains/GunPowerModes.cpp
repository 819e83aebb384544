// The frog's kinds and its power modes: the change of kind, the cannon (rune, lights, blast, bolt) and the
// laser (strength, rings, eye loop, back pulse). The lightning beams are in GunLightning.cpp.
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SoundPlayer.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <cstdint>

namespace Fayn {

namespace {

// Without an application (some tests) layout units are screen units.
int LayoutToScreen(int n) { return gApp != nullptr ? gApp->ScaleNum(n) : n; }

// A missing image, or a grid of 0 or fewer, counts as one cel.
int ImageRows(const Image* theImage) {
  // A value below 1 must never come back, because the eye loop in UpdatePowerModes takes a
  // remainder by the row count.
  return theImage != nullptr && theImage->mRows > 1 ? theImage->mRows : 1;
}
int ImageColumns(const Image* theImage) {
  return theImage != nullptr && theImage->mColumns > 1 ? theImage->mColumns : 1;
}

// Kind switches are announced unless a saved game is being read.
void PlayPowerSound(const Board* theBoard, int theSound) {
  if (gApp != nullptr && (theBoard == nullptr || !theBoard->IsLoading())) gApp->PlaySample(theSound, 5);
}

}  // namespace

// The strip is built by stamping the laser image every 2 layout units down a surface 1000 units
// tall, which is 500 draws when one unit is one pixel. Without the image it stays fully
// transparent.
void Gun::MakeLaserStrip() {
  mLaserStrip = new MemoryImage();
  mLaserStrip->Create(LayoutToScreen(20), LayoutToScreen(1000));
  // Clearing leaves every pixel transparent black.
  mLaserStrip->Clear();
  if (IMAGE_FROG_LAZER != nullptr) {
    Graphics g(mLaserStrip);
    const int aStep = LayoutToScreen(2);
    for (int y = 0; y < mLaserStrip->mHeight; y += aStep) g.DrawImage(IMAGE_FROG_LAZER, 0, y);
  }
  mLaserStrip->Palletize();
}

// An immediate change rewrites mBody in place at full alpha. Otherwise the new kind is added to
// mPendingBodies at alpha 0 and mBody keeps its look. Both ways then fill in the same images and
// offsets through aBody.
void Gun::SetFrogType(FrogType theType, bool immediate) {
  if (gApp != nullptr && !gApp->mShutdown && gApp->mSoundPlayer != nullptr)
    gApp->mSoundPlayer->Stop(SOUND_LIGHTNING_LOOP);
  FrogBody* aBody = &mBody;
  if (immediate) {
    mBody.mAlpha = 255;
  } else {
    if (!mPendingBodies.empty() && mPendingBodies.back().mType == theType) return;
    // Asking for the kind mBody already shows cancels whatever was pending. The return skips
    // everything below, so ball flags, offsets and rune stay as they are.
    if (mBody.mType == theType) {
      mPendingBodies.clear();
      if (theType == FrogType_Lightning) ResetBeams();
      if (mLightningActive) {
        mLightningActive = false;
        if (mBoard != nullptr && mBoard->mLevel != nullptr) mBoard->mLevel->DeactivateLightningEffects();
      }
      return;
    }
    mPendingBodies.emplace_back();
    aBody = &mPendingBodies.back();
    aBody->mAlpha = 0;
  }

  aBody->mTongueX = 52;
  aBody->mPivotX = 73;
  aBody->mPivotY = 67;
  aBody->mBallBackX = 62;
  aBody->mBallBackY = 25;
  aBody->mShadowImage = IMAGE_FROG_SHADOW;
  aBody->mTongueImage = IMAGE_FROG_TONGUE;
  aBody->mType = theType;
  mReloadStartOffset = -20;
  mFireEndOffset = 8;
  mRestOffset = 31;

  // Only balls still waiting in the frog lose the cannon mark; one that has just been fired keeps
  // it. Callers that want a cannon ball must therefore mark it after this call.
  if (mBullet != nullptr && !mBullet->GetJustFired()) mBullet->SetIsCannon(false);
  if (mNextBullet != nullptr && !mNextBullet->GetJustFired()) mNextBullet->SetIsCannon(false);
  if (theType != FrogType_Laser && mBoard != nullptr && mBoard->GetGuideBall() != nullptr)
    mBoard->GetGuideBall()->DoLaserAnim(false, nullptr);

  const bool aSkeletonBoss = mBoard != nullptr && mBoard->LevelIsSkeletonBoss();
  switch (theType) {
    case FrogType_Normal:
      aBody->mLegsImage = IMAGE_FROG_NORMAL_LEGS;
      aBody->mMouthImage = IMAGE_FROG_NORMAL_MOUTH;
      aBody->mBodyImage = IMAGE_FROG_NORMAL_BODY;
      aBody->mEyesImage = IMAGE_FROG_NORMAL_EYES;
      aBody->mEyeLoopImage = nullptr;
      aBody->mLegsOffset = TPoint<int>(2, 38);
      aBody->mMouthOffset = TPoint<int>(26, 79);
      aBody->mBodyOffset = TPoint<int>(16, 4);
      aBody->mEyesOffset = TPoint<int>(32, 47);
      mRuneState = -1;
      break;
    // Unlike the other kinds, this one leaves mRuneState alone, because SetCannonCount may have
    // started the rune's fade just before calling here.
    case FrogType_Cannon:
      PlayPowerSound(mBoard, aSkeletonBoss ? SOUND_SKELETONHIT_POWERUP : SOUND_CANNON_POWERUP);
      mLightningActive = false;
      aBody->mLegsImage = IMAGE_FROG_CANNON_LEGS;
      aBody->mMouthImage = IMAGE_FROG_CANNON_MOUTH;
      aBody->mBodyImage = IMAGE_FROG_CANNON_BODY;
      aBody->mEyesImage = IMAGE_FROG_CANNON_EYES;
      aBody->mEyeLoopImage = nullptr;
      aBody->mLegsOffset = TPoint<int>(1, 41);
      aBody->mMouthOffset = TPoint<int>(26, 74);
      aBody->mBodyOffset = TPoint<int>(16, 5);
      aBody->mEyesOffset = TPoint<int>(32, 47);
      for (int32_t& aLight : mCannonLights) aLight = 0;
      mCurCannonLight = 0;
      break;
    case FrogType_Laser:
      for (float& aRing : mLaserRings) aRing = 0;
      PlayPowerSound(mBoard, SOUND_LASER_TRIGGER);
      mLightningActive = false;
      aBody->mLegsImage = nullptr;
      aBody->mMouthImage = nullptr;
      aBody->mBodyImage = IMAGE_FROG_LAZER_BODY;
      aBody->mEyesImage = nullptr;
      aBody->mBodyOffset = TPoint<int>(0, 6);
      aBody->mEyesOffset = TPoint<int>(31, 45);
      aBody->mEyeLoopImage = IMAGE_FROG_LAZER_EYE_LOOP;
      aBody->mEyeLoopCel = 0;
      // A pulse that is already running keeps its phase; only an empty list needs a new one.
      if (mLaserPulse.empty()) SetupLazerBackPulse();
      mRuneState = -1;
      break;
    case FrogType_Lightning:
      aBody->mLegsImage = IMAGE_FROG_LIGHTNING_BOTTOM;
      aBody->mMouthImage = nullptr;
      aBody->mBodyImage = IMAGE_FROG_LIGHTNING_TOP;
      aBody->mEyesImage = nullptr;
      aBody->mEyeLoopImage = nullptr;
      aBody->mLegsOffset = TPoint<int>(11, 78);
      aBody->mBodyOffset = TPoint<int>(0, 0);
      aBody->mEyesOffset = TPoint<int>(32, 47);
      mRuneState = -1;
      // While a game is loading nothing is played here, and Gun::SyncState starts the loop itself
      // once the load is done.
      if (gApp != nullptr && (mBoard == nullptr || !mBoard->IsLoading())) {
        gApp->PlaySample(SOUND_LIGHTNING_TRIGGER, 5);
        if (gApp->mSoundPlayer != nullptr) gApp->mSoundPlayer->Loop(SOUND_LIGHTNING_LOOP, 1.0f);
      }
      InitBeams();
      break;
  }
}

// The kind alone is not enough. Strength starts to rise in the first UpdatePowerModes after shots
// are granted, and the mode outlasts the final shot until the strength has faded to 0.
bool Gun::LaserMode() const { return GetType() == FrogType_Laser && mLaserStrength > 0; }

bool Gun::LightningMode() const { return GetType() == FrogType_Lightning; }

bool Gun::CanSpawnPowerUp(PowerType theType) const {
  switch (theType) {
    case PowerType_TriShot:
      return !CannonMode() && (mBullet == nullptr || !mBullet->GetIsCannon());
    case PowerType_Lightning:
      return !LightningMode();
    case PowerType_Laser:
      return !LaserMode();
    default:
      return true;
  }
}

// Grants theCount cannon shots, on top of the present ones if add is set. A negative theSpread
// selects the level manager's cannon angle, and a count of 0 takes the cannon away. A lightning
// frog ignores the call.
void Gun::SetCannonCount(int theCount, bool add, int theRuneColor, float theSpread) {
  if (LightningMode()) return;
  mBlastEffect = PIEFFECT_NONRESIZE_CANNONBLAST;
  if (theSpread >= 0) {
    mSpread = theSpread;
  } else {
    const LevelMgr* aMgr = gApp != nullptr ? gApp->GetLevelMgr() : nullptr;
    // Without a level manager, a default-constructed one supplies its initial angle.
    mSpread = aMgr != nullptr ? aMgr->mCannonAngle : LevelMgr().mCannonAngle;
  }

  if (theCount == 0) {
    mCannonShots = 0;
    if (mBullet != nullptr) mBullet->SetIsCannon(false);
    if (mNextBullet != nullptr) mNextBullet->SetIsCannon(false);
    return;
  }
  // The rune and the boss's bolt start only when no shots are in reserve, so topping up a reserve
  // does not restart them.
  if (mCannonShots == 0) {
    mRuneColor = theRuneColor;
    mRuneState = 1;
    mRuneCounter = 0;
    mRuneAlpha = 0;
    if (mBoard != nullptr && mBoard->LevelIsSkeletonBoss()) {
      mBlastEffect = PIEFFECT_NONRESIZE_BOSS3CANNONBLAST;
      mRuneColor = 0;
      mBoltAnim = TAVRINANIM_NONRESIZE_BOLTEFFECT;
      if (mBoltAnim != nullptr) {
        mBoltAnim->mTransform = FaynTransform2D();
        mBoltAnim->mTransform.Translate(static_cast<float>(LayoutToScreen(GetCenterX() - 45)), 0);
        mBoltAnim->mListener = this;
        mBoltAnim->Play("Main");
      }
    }
  }
  // The counter holds the shots beyond the ball that carries the cannon mark: 3 shots granted from
  // none leave 2 here.
  mCannonShots = add ? theCount + mCannonShots - 1 : theCount - 1;

  if (mBullet == nullptr) return;
  if (!mBullet->GetIsCannon()) {
    // The kind has to change before a ball is marked, since SetFrogType clears the mark on unfired
    // balls.
    SetFrogType(FrogType_Cannon, false);
    if (!mBullet->GetJustFired()) {
      mBullet->SetIsCannon(true);
    } else if (mNextBullet != nullptr && !mNextBullet->GetJustFired()) {
      mNextBullet->SetIsCannon(true);
    } else {
      // No ball can take the mark, so the shot set aside for it goes back to the reserve: 2
      // becomes 3 again.
      ++mCannonShots;
    }
  } else if (mFireState != 0) {
    if (mNextBullet != nullptr && !mNextBullet->GetIsCannon()) {
      SetFrogType(FrogType_Cannon, false);
      mNextBullet->SetIsCannon(true);
    } else {
      ++mCannonShots;
    }
  }
}

// From a fresh start the alpha takes 17 updates to reach 255, the counter 20 to climb to 100 and
// 10 to fall back to 0. After these 47 updates the state is -1 and nothing moves.
void Gun::UpdateCannonFadeIn() {
  switch (mRuneState) {
    case 1:
      mRuneAlpha += 15;
      if (mRuneAlpha >= 255) mRuneState = 2;
      break;
    case 2:
      mRuneCounter += 5;
      if (mRuneCounter >= 100) mRuneState = 3;
      break;
    case 3:
      mRuneCounter -= 10;
      if (mRuneCounter <= 0) mRuneState = -1;
      break;
    default:
      break;
  }
}

// Every 18 updates the next light in turn is set to 255. A light loses 6 per update and needs 43
// to go dark, so the glow of neighbouring lights overlaps.
void Gun::UpdateCannonLights() {
  if (mCannonShots <= 0 && (mBullet == nullptr || !mBullet->GetIsCannon())) return;
  if (mUpdateCount % 18 == 0) {
    mCurCannonLight = (mCurCannonLight + 1) % kNumCannonLights;
    // The remainder of a negative number is negative or 0, and a negative index would write in
    // front of the array.
    if (mCurCannonLight < 0) mCurCannonLight = 0;
    mCannonLights[mCurCannonLight] = 255;
  }
  for (int32_t& aLight : mCannonLights)
    if (aLight > 0) aLight = aLight > 6 ? aLight - 6 : 0;
}

void Gun::UpdateBlast() {
  if (!mBlastPlaying || mBlastEffect == nullptr || !mBlastEffect->IsActive()) return;
  mBlastEffect->Update();
  if (mBlastEffect->mFrameNum > static_cast<float>(mBlastEffect->mLastFrameNum)) {
    mBlastPlaying = false;
    return;
  }
  const bool aHighRes = gApp != nullptr && gApp->ScaleNum(1) == 2;
  const float ox0 = gApp != nullptr ? static_cast<float>(gApp->DownScaleNum(0)) : 0.0f;
  const float oy0 = gApp != nullptr ? static_cast<float>(gApp->DownScaleNum(185)) : 185.0f;
  // The blast sits 185 layout units from the frog's centre, and turning that offset by mAngle
  // keeps it in line with the frog's aim.
  const FaynVector2 anOffset = BorlLib::RotatePoint(mAngle, FaynVector2(ox0, oy0), FaynVector2(0, 0));
  FaynTransform2D aTransform;
  // The order is scale, turn, move, so that the first two act about the effect's own origin. The
  // effect is drawn at full size only where one layout unit is two pixels.
  if (!aHighRes) aTransform.Scale(0.5f, 0.5f);
  aTransform.RotateRad(mAngle);
  aTransform.Translate(gApp != nullptr ? gApp->ScaleNum(mCurX) + anOffset.x : mCurX + anOffset.x,
                       gApp != nullptr ? gApp->ScaleNum(mCurY) + anOffset.y : mCurY + anOffset.y);
  mBlastEffect->mDrawTransform = aTransform;
}

void Gun::UpdateBoltAnim() {
  if (mBoltAnim == nullptr) return;
  // The transform is rebuilt from identity because Translate would otherwise add up from update to
  // update. The bolt follows the frog sideways only.
  mBoltAnim->mTransform = FaynTransform2D();
  mBoltAnim->mTransform.Translate(static_cast<float>(LayoutToScreen(GetCenterX() - 45)), 0);
  // A stop reported during Update clears or restarts mBoltAnim through TavrinAnimStopped, so the
  // pointer is not used after this.
  mBoltAnim->Update();
}

void Gun::TavrinAnimStopped(int) {
  if (mBoltAnim == nullptr) return;
  if (mBullet != nullptr && mBullet->GetIsCannon()) {
    mBoltAnim->Play("Main");
  } else {
    // The animation belongs to the resource table, so the pointer is dropped without a delete.
    mBoltAnim = nullptr;
  }
}

// On a frog that already shows the laser kind, SetFrogType returns early, so the rings and the
// back pulse carry on undisturbed.
void Gun::DoLazerFrog(int theCount, bool add) {
  if (LightningMode()) return;
  mLaserShots = add ? mLaserShots + theCount - 1 : theCount;
  SetFrogType(FrogType_Laser, false);
}

// Each shot starts a new wave: the first ring is lit and the others go dark, and UpdateLaserRings
// then passes the light along.
void Gun::DecLazerCount() {
  if (mLaserShots <= 0) return;
  --mLaserShots;
  mLaserRings[0] = 255;
  for (int i = 1; i < kNumLaserRings; ++i) mLaserRings[i] = 0;
}

void Gun::ClearLaserState() {
  if (mLaserShots <= 0) return;
  mLaserShots = 0;
  // A laser body that has not taken over yet is simply discarded. One already in mBody is left to
  // UpdatePowerModes, which lets the strength fade and then asks for the normal kind.
  if (!mPendingBodies.empty() && mPendingBodies.back().mType == FrogType_Laser) mPendingBodies.clear();
}

void Gun::SetupLazerBackPulse() {
  const int n = mUpdateCount;
  mLaserPulse.clear();
  // The pulse rises and then falls without a gap: begun at update 100, it climbs from 100 to 140
  // and drops from 141 to 181.
  mLaserPulse.emplace_back(0.0f, 255.0f, n, n + 40);
  mLaserPulse.emplace_back(255.0f, 0.0f, n + 41, n + 81);
}

void Gun::UpdateLaserRings() {
  for (int i = 0; i < kNumLaserRings; ++i) {
    float& aRing = mLaserRings[i];
    if (aRing <= 0) continue;
    const float aBefore = aRing;
    aRing = aRing > 10 ? aRing - 10 : 0;
    // A ring lights its successor as it drops past 200. From 255 in steps of 10 it goes 205, 195
    // and so never lands on 200 exactly, which this test would miss; a start of 250 would stop the
    // wave.
    if (aBefore > 200 && aRing < 200 && i + 1 < kNumLaserRings && mLaserRings[i + 1] == 0)
      mLaserRings[i + 1] = 255;
    // A ring still above 200 has not lit its successor, and DecLazerCount darkened the later ones,
    // so there is nothing further to fade.
    if (aRing > 200) break;
  }
}

void Gun::UpdatePowerModes() {
  if (mLaserShots > 0) {
    // Full strength is reached in 15 updates from 0, and the fade below takes 17 from 1.
    mLaserStrength = mLaserStrength + 0.07f < 1 ? mLaserStrength + 0.07f : 1.0f;
  } else if (mLaserStrength > 0) {
    mLaserStrength -= 0.06f;
    if (mLaserStrength < 0) {
      mLaserStrength = 0;
      // A kind that is already pending takes precedence, so the normal one is requested only when
      // the list is empty.
      if (mPendingBodies.empty() && GetType() == FrogType_Laser) SetFrogType(FrogType_Normal, false);
    }
  }

  if (LaserMode()) {
    // While the laser body is still pending, its own eye loop has to run, not that of the body it
    // replaces.
    FrogBody& aBody = !mPendingBodies.empty() && mPendingBodies.back().mType == FrogType_Laser
                          ? mPendingBodies.back()
                          : mBody;
    // Wide arithmetic: a loaded cel may be any value.
    if (mUpdateCount % 3 == 0)
      aBody.mEyeLoopCel =
          static_cast<int32_t>(((int64_t{aBody.mEyeLoopCel} + 1) % ImageRows(IMAGE_FROG_LAZER_EYE_LOOP)) *
                               ImageColumns(IMAGE_FROG_LAZER_EYE_LOOP));
    if (BorlLib::UpdateComponentVec(mLaserPulse, mUpdateCount)) SetupLazerBackPulse();
  } else if (mLightningActive) {
    UpdateBeams();
  }
}

}  // namespace Fayn
