// The stone head's eye lasers: the eyes charge, each waiting shot is given to a free eye and aimed from
// there, and in flight a shot is only particle effects (the bolt, sparks at each bounce, a burst at the
// last one). A shot that reaches the frog sets it burning.
#include "Corvane/Bosses/BossStoneHead.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SoundPlayer.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Particles/PIEffect.h"

namespace Fayn {

namespace {

// Where each eye's shot leaves, from the head's top-left corner.
constexpr int kLeftEyeX = 49;
constexpr int kRightEyeX = 89;
constexpr int kEyeY = 55;
// An eye is free again once its shot has flown this many updates.
constexpr int kEyeBusyUpdates = 50;

void PlayEyeSound(int theSound) {
  if (gApp != nullptr) gApp->PlaySample(theSound, 5);
}

float EyeScaled(float n) { return gApp != nullptr ? gApp->ScaleNum(n) : n; }

// Identity, halved for the low-resolution art, then moved to the layout point in screen pixels.
void PlaceEyeEffect(PIEffect* theEffect, float x, float y) {
  theEffect->mDrawTransform.LoadIdentity();
  if (!GameUsesHighResArt()) theEffect->mDrawTransform.Scale(0.5f, 0.5f);
  theEffect->mDrawTransform.Translate(EyeScaled(x), EyeScaled(y));
}

bool EyeEffectHasParticles(const PIEffect* theEffect) {
  return theEffect != nullptr && theEffect->mCurNumParticles > 0;
}

void DrawEyeEffect(Graphics* g, PIEffect* theEffect, int theAlpha) {
  g->PushState();
  theEffect->mColor.mAlpha = theAlpha;
  theEffect->Draw(g);
  g->PopState();
}

}  // namespace

EyeBullet::~EyeBullet() {
  FreeEffect(gApp, mSparks);
  FreeEffect(gApp, mProjectile);
  FreeEffect(gApp, mExplosion);
}

void EyeBullet::TakeEffects() {
  if (gApp == nullptr) return;
  mExplosion = gApp->GetPIEffect("StoneBossProjExplosion", true);
  mProjectile = gApp->GetPIEffect("StoneBossProj", true);
  if (mProjectile != nullptr) mProjectile->mEmitAfterTimeline = true;
  mSparks = gApp->GetPIEffect("StoneBossProjSparks", true);
}

bool EyeBullet::Update(int x, int y, bool isExploding) {
  if (mAlpha < 255.0f) mAlpha = std::min(mAlpha + 15.0f, 255.0f);
  const float aX = float(mOffsetX + x);
  const float aY = float(mOffsetY + y);
  // A missing effect is neither updated nor drawn, and counts as played out.
  if (mProjectile != nullptr) {
    PlaceEyeEffect(mProjectile, aX, aY);
    mProjectile->mColor.mAlpha = int(mAlpha);
    mProjectile->Update();
  }
  if (mSparks != nullptr &&
      (mSparks->mFrameNum < float(mSparks->mLastFrameNum) || mSparks->mCurNumParticles > 0) &&
      (mSparks->mFrameNum > 0.0f || mSparksRestart)) {
    mSparksRestart = false;
    PlaceEyeEffect(mSparks, aX, aY);
    mSparks->Update();
  }
  if (!isExploding) return false;
  if (mExplosion == nullptr) return true;
  PlaceEyeEffect(mExplosion, aX, aY);
  mExplosion->Update();
  return mExplosion->mFrameNum > float(mExplosion->mLastFrameNum);
}

void EyeBullet::Draw(Graphics* g, int theAlpha) {
  if (mProjectile != nullptr) DrawEyeEffect(g, mProjectile, theAlpha);
  if (EyeEffectHasParticles(mSparks)) DrawEyeEffect(g, mSparks, theAlpha);
  if (mExplosion != nullptr && mExplosion->mFrameNum > 0.0f) DrawEyeEffect(g, mExplosion, theAlpha);
}

bool EyeAnim::IsShowing() const { return mEffect != nullptr && (mActive || mEffect->mCurNumParticles > 0); }

void EyeAnim::Update(int x, int y, int theAlpha) {
  if (!IsShowing()) return;
  // A saved count may be anything: it wraps rather than overflowing.
  mUpdateCount = int32_t(uint32_t(mUpdateCount) + 1u);
  PlaceEyeEffect(mEffect, float(x), float(y));
  mEffect->mColor.mAlpha = theAlpha;
  mEffect->Update();
}

void EyeAnim::Draw(Graphics* g) {
  if (IsShowing()) mEffect->Draw(g);
}

BossBullet BossStoneHead::CreateBossBullet() {
  BossBullet aShot;
  auto* anEye = new EyeBullet();
  anEye->TakeEffects();
  aShot.mUserPtr = anEye;
  return aShot;
}

void BossStoneHead::DidFire() {
  BossShoot::DidFire();
  mFiring = true;
  for (EyeAnim* anEye : {&mLeftEye, &mRightEye}) {
    if (anEye->mEffect != nullptr && anEye->mEffect->mCurNumParticles <= 0) anEye->mEffect->ResetAnim();
    anEye->mActive = true;
    if (anEye->mEffect != nullptr) anEye->mEffect->mEmitAfterTimeline = true;
  }
}

bool BossStoneHead::PreBulletUpdate(BossBullet& theBullet, int) {
  if (theBullet.mUserInt1 == 0) return true;
  if (theBullet.mFireDelay > 0) {
    --theBullet.mFireDelay;
    return true;
  }
  if (EyeBullet* anEye = EyeOf(theBullet);
      anEye != nullptr && anEye->Update(int(theBullet.mX), int(theBullet.mY), theBullet.mBouncesLeft <= 0))
    theBullet.mDead = true;
  return false;
}

TRect<int> BossStoneHead::GetBulletRect(BossBullet& theBullet) const {
  const EyeBullet* anEye = EyeOf(theBullet);
  if (anEye == nullptr) return TRect<int>(0, 0, 0, 0);
  const int aWidth = gApp != nullptr ? gApp->DownScaleNum(14) : 14;
  const int aHeight = gApp != nullptr ? gApp->DownScaleNum(20) : 20;
  return TRect<int>(int(float(anEye->mOffsetX) + theBullet.mX), int(float(anEye->mOffsetY) + theBullet.mY),
                    aWidth, aHeight);
}

void BossStoneHead::GetShotBounceOffs(BossBullet& theBullet, int* dx, int* dy) {
  const EyeBullet* anEye = EyeOf(theBullet);
  *dx = anEye != nullptr ? anEye->mOffsetX : 0;
  *dy = anEye != nullptr ? anEye->mOffsetY : 0;
}

void BossStoneHead::ShotBounced(BossBullet& theBullet) {
  PlayEyeSound(SOUND_BOSS_STONE_EYE_LASER_BOUNCE);
  EyeBullet* anEye = EyeOf(theBullet);
  if (anEye == nullptr) return;
  if (theBullet.mBouncesLeft > 0) {
    if (anEye->mSparks != nullptr && anEye->mSparks->mCurNumParticles <= 0) {
      anEye->mSparksRestart = true;
      anEye->mSparks->ResetAnim();
    }
    return;
  }
  if (anEye->mExplosion != nullptr) anEye->mExplosion->ResetAnim();
  if (anEye->mProjectile != nullptr) anEye->mProjectile->mEmitAfterTimeline = false;
}

void BossStoneHead::BossBulletDestroyed(BossBullet* theBullet) {
  // A shot gone within its first updates (it reached the frog or left the screen) still holds its eye,
  // which its flight alone would free: without this the eye stays busy and every later shot waits for ever.
  if (theBullet->mUserInt1 != 0 && theBullet->mUpdateCount <= kEyeBusyUpdates) {
    if (theBullet->mUserInt1 < 0)
      mLeftEyeBusy = false;
    else
      mRightEyeBusy = false;
  }
  delete EyeOf(*theBullet);
  theBullet->mUserPtr = nullptr;
}

void BossStoneHead::BulletHitPlayer(BossBullet&) {
  PlayEyeSound(SOUND_NEW_FIREHITFROG);
  if (gApp != nullptr && gApp->mSoundPlayer != nullptr)
    gApp->mSoundPlayer->Loop(SOUND_NEW_BURNINGFROGLOOP, 1.0f);
  const LevelMgr* aRules = gApp != nullptr ? gApp->GetLevelMgr() : nullptr;
  if (aRules == nullptr || aRules->mBossesCanAttackAffectedFrog) return;
  if (Gun* aFrog = Frog()) aFrog->SetSlowTimer(0);
  if (mLevel != nullptr && mLevel->mBoard != nullptr) mLevel->mBoard->SetHallucinateTimer(0);
  for (BossBullet& aShot : mBullets) {
    if (aShot.mFireDelay > 0 || aShot.mUserInt1 == 0) aShot.mDead = true;
  }
}

void BossStoneHead::UpdateEyes() {
  if (BorlLib::_geq(mGlowAlpha, 255.0f, 1e-6f) && BorlLib::_geq(mAlpha, 255.0f, 1e-6f)) {
    const float aLeft = mX - float(mWidth / 2) + float(mShakeX);
    const float aTop = mY - float(mHeight / 2) + float(mShakeY);
    for (BossBullet& aShot : mBullets) {
      // The retaliation volley makes plain shots: each gets its eye shot here, so every shot has one.
      if (aShot.mUserPtr == nullptr) aShot.mUserPtr = CreateBossBullet().mUserPtr;
      EyeBullet* anEye = EyeOf(aShot);
      if (aShot.mUserInt1 == 0) {
        int aSide = 0;
        if (!mLeftEyeBusy) {
          mLeftEyeBusy = true;
          aSide = -1;
        } else if (!mRightEyeBusy) {
          mRightEyeBusy = true;
          aSide = 1;
        }
        if (aSide != 0) {
          aShot.mUserInt1 = aSide;
          aShot.mX = aLeft;
          aShot.mY = aTop;
          anEye->mOffsetX = aSide < 0 ? kLeftEyeX : kRightEyeX;
          anEye->mOffsetY = kEyeY;
        }
        PlayEyeSound(SOUND_BOSS_STONE_EYE_LASER);
        if (aSide != 0 && (aShot.mShotType == kAimedShot || aShot.mShotType == kHomingShot)) {
          FireBulletAtPlayer(&aShot, BorlLib::FloatRange(mMinBullet, mMaxBullet),
                             aShot.mX + float(anEye->mOffsetX), aShot.mY + float(anEye->mOffsetY));
          aShot.mTargetVX = aShot.mVX;
          aShot.mTargetVY = aShot.mVY;
        }
      } else if (aShot.mUpdateCount > kEyeBusyUpdates) {
        if (aShot.mUserInt1 < 0)
          mLeftEyeBusy = false;
        else
          mRightEyeBusy = false;
      }
    }
    if (!mLeftEyeBusy && !mRightEyeBusy) {
      for (EyeAnim* anEye : {&mLeftEye, &mRightEye}) {
        anEye->mActive = false;
        if (anEye->mEffect != nullptr) anEye->mEffect->mEmitAfterTimeline = false;
      }
      mFiring = false;
    }
  }
  mGlowAlpha = mFiring ? std::min(mGlowAlpha + 4.0f, 255.0f) : 0.0f;
}

}  // namespace Fayn
