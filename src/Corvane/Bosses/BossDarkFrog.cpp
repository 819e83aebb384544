// The dark frog's class: construction, the throw that lets one lava ball at a time leave the mouth on the
// tongue, the blink, the burning frog, the damage animation and the death fade.
#include "Corvane/Bosses/BossDarkFrog.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/SoundPlayer.h"
#include "FaynAppFramework/Animation/TASpriteInst.h"
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <algorithm>

namespace Fayn {

// Holds the boss's lava balls back until its tongue is out and lends them particle effects from a
// fixed pool. PreBulletUpdate takes a waiting ball into the mouth and starts a throw, UpdateThrow
// moves the tongue out, holds it and draws it back, and ThrowBalls lets the ball go when the
// tongue is fully out. mThrowState is the gate between them: no further ball is taken until it is
// idle again. Init makes the pool, and mBulletFX only borrows from it, so the two are emptied
// together.
bool AnimPlaying(const TavrinAnim* theAnim) {
  if (theAnim == nullptr) return false;
  const TASpriteInst* aMain = theAnim->mMainSpriteInst;
  if (aMain == nullptr || aMain->mDef == nullptr) return false;
  // The size is made an int before the subtraction, so an empty frame list gives -1 and not a huge
  // unsigned number. With 30 frames, indexes 0 to 28 count as playing and 29 as finished.
  return aMain->FrameIndex() < int(aMain->mDef->mFrames.size()) - 1;
}

BossDarkFrog::BossDarkFrog(Level* theLevel) : BossShoot(theLevel) {
  mDrawHeartsUnderArt = true;
  mBossRadius = 55;
  mHitRadiusExtra = 10;
  mResGroup = "Boss6_DarkFrog";
}

// Goes through the assignment so that what a copy takes and leaves out is settled in one place.
BossDarkFrog::BossDarkFrog(const BossDarkFrog& theOther) : BossShoot(theOther) { *this = theOther; }

BossDarkFrog& BossDarkFrog::operator=(const BossDarkFrog& theOther) {
  if (this == &theOther) return *this;
  BossShoot::operator=(theOther);
  // This boss's own effects are deleted and mFXCache isn't copied from the other; with shared
  // pointers both destructors would delete the same effects.
  FreePool();
  mBulletFX.clear();
  mDeathAura = theOther.mDeathAura;
  mDamageAnim = theOther.mDamageAnim;
  mThrowTimer = theOther.mThrowTimer;
  mThrowState = theOther.mThrowState;
  mBlinkFrame = theOther.mBlinkFrame;
  mTongueOffset = theOther.mTongueOffset;
  mBlinkClosing = theOther.mBlinkClosing;
  mGlowAlpha = theOther.mGlowAlpha;
  mArtYOffset = theOther.mArtYOffset;
  mBodyAlpha = theOther.mBodyAlpha;
  mSpareAlpha = theOther.mSpareAlpha;
  return *this;
}

BossDarkFrog::~BossDarkFrog() { FreePool(); }

void BossDarkFrog::FreePool() {
  for (FXCache& anEntry : mFXCache) {
    delete anEntry.mBallFX3D;
    delete anEntry.mExplosionFX3D;
    delete anEntry.mBallFX2D;
    delete anEntry.mExplosionFX2D;
  }
  mFXCache.clear();
  // The records point at the effects just deleted, so they can't outlive the pool.
  mBulletFX.clear();
}

Boss* BossDarkFrog::Instantiate() {
  auto* aFrog = new BossDarkFrog(mLevel);
  *aFrog = *this;
  // The new boss starts without shots, and its pool stays empty until its own Init.
  aFrog->mBullets.clear();
  return aFrog;
}

void BossDarkFrog::Init(Level* theLevel) {
  // Init may run more than once; without this a second run would add five more entries to the
  // pool.
  FreePool();
  for (int i = 0; i < kPoolSize; ++i) {
    FXCache anEntry;
    if (gApp != nullptr) {
      anEntry.mBallFX3D = gApp->GetPIEffect("LB Particles", true);
      anEntry.mExplosionFX3D = gApp->GetPIEffect("LB EXPLOSION", true);
      anEntry.mBallFX2D = gApp->GetPIEffect("LB Particles 2D", true);
      anEntry.mExplosionFX2D = gApp->GetPIEffect("LB EXPLOSION 2D", true);
    }
    // The trails follow their balls for as long as they fly.
    for (PIEffect* aTrail : {anEntry.mBallFX3D, anEntry.mBallFX2D})
      if (aTrail != nullptr) aTrail->mEmitAfterTimeline = true;
    // The entry is added even when its effects are null, so the pool has five entries with or
    // without an app.
    mFXCache.push_back(anEntry);
  }
  mWidth = 110;
  mHeight = 120;
  BossShoot::Init(theLevel);
  mDamageAnim = TAVRINANIM_NONRESIZE_SHADOW_DAMAGE;
  // The shared animation rests on its last frame until a hit plays it, so the figure shows meanwhile.
  if (mDamageAnim != nullptr && mDamageAnim->GetMainFrameCount() > 0)
    mDamageAnim->Play(mDamageAnim->GetMainFrameCount() - 1);
  mDeathAura = PIEFFECT_NONRESIZE_DEATH_AURA;
  if (mDeathAura != nullptr) {
    mDeathAura->ResetAnim();
    mDeathAura->mEmitAfterTimeline = true;
    SetFXNumScale(mDeathAura, gApp != nullptr && gApp->Is3DAccelerated() ? 1.0f : 0.25f);
  }
}

bool BossDarkFrog::IsDamageAnimPlaying() const { return AnimPlaying(mDamageAnim); }

bool BossDarkFrog::PreBulletUpdate(BossBullet& theBullet, int) {
  const bool isThrown = theBullet.mUserInt1 >= kBallThrown;
  // While a throw runs nothing counts down, so a ball with a delay of 20 still has 20 when the
  // tongue is back. The result is true for a ball not yet thrown and false for a thrown one.
  if (mThrowState != kIdle) return !isThrown;
  // A delay of 2 uses up two idle calls; the third puts the ball in the mouth.
  if (theBullet.mFireDelay > 0 && theBullet.mUserInt1 == kBallWaiting) {
    --theBullet.mFireDelay;
    return true;
  }
  if (theBullet.mUserInt1 == kBallWaiting) {
    theBullet.mUserInt1 = kBallInMouth;
    // Leaving idle at once makes the next waiting ball stop at the test above, which keeps it to
    // one ball a throw.
    mThrowState = kTongueOut;
    mTongueOffset = 0;
    mThrowTimer = 0;
    theBullet.mX = 0;
    theBullet.mY = 0;
  }
  return !isThrown;
}

void BossDarkFrog::RaiseGlow() {
  // After death the glow belongs to UpdateDeathFade, so a throw still running must not touch it.
  if (mHP > 0) mGlowAlpha = std::min(mGlowAlpha + 10, 255.0f);
}

void BossDarkFrog::ThrowBalls() {
  for (BossBullet& aShot : mBullets) {
    if (aShot.mUserInt1 != kBallInMouth) continue;
    aShot.mUserInt1 = kBallThrown;
    // The ball leaves from where the boss is now, as it may have moved since the ball was taken
    // into the mouth.
    aShot.mX = mX;
    aShot.mY = mY + Scaled(18.0f);
    DarkFrogBulletFX aRecord;
    aRecord.mBallFX = GetFreeBallEffect(gApp == nullptr || gApp->Is3DAccelerated());
    aRecord.mBulletId = aShot.mId;
    aRecord.mX = Scaled(aShot.mX);
    aRecord.mY = Scaled(aShot.mY);
    mBulletFX.push_back(aRecord);
  }
}

void BossDarkFrog::UpdateThrow() {
  switch (mThrowState) {
    case kTongueOut:
      RaiseGlow();
      mTongueOffset += 4;
      // At 4 an update the offset goes 4, 8, 12 and then 16, cut to 14, so the ball leaves on the
      // fourth update.
      if (mTongueOffset >= kTongueReach) {
        mTongueOffset = kTongueReach;
        mThrowState = kTongueHeld;
        ThrowBalls();
      }
      break;
    case kTongueHeld:
      if (++mThrowTimer >= kTongueHeldUpdates) {
        RaiseGlow();
        mThrowState = kTongueBack;
        mThrowTimer = 0;
      }
      break;
    case kTongueBack:
      mTongueOffset -= 4;
      if (mTongueOffset <= 0) {
        mTongueOffset = 0;
        mThrowState = kIdle;
      }
      break;
    default:
      break;
  }
  // In the update that ends the hold this fall cancels the rise of 10. A glow starting at 0 thus
  // reaches 40, stays there through the hold and is back at 0 as the tongue comes home.
  if ((mThrowState == kTongueBack || mThrowState == kIdle) && mHP > 0)
    mGlowAlpha = std::max(mGlowAlpha - 10, 0.0f);
}

void BossDarkFrog::UpdateBlink() {
  // A blink started at count 500 shows image 1 at 500 and 510, image 0 at 520 and open eyes at
  // 530. The start and the first step fall in the same update, as 500 is also a multiple of 10.
  if (mBlinkFrame == -1 && mUpdateCount % 500 == 0) {
    mBlinkFrame = 0;
    mBlinkClosing = true;
  }
  if (mBlinkFrame == -1 || mUpdateCount % 10 != 0) return;
  if (mBlinkClosing) {
    if (++mBlinkFrame > 1) {
      mBlinkFrame = 1;
      mBlinkClosing = false;
    }
  } else {
    --mBlinkFrame;
  }
}

void BossDarkFrog::UpdateDeathFade() {
  if (mHP > 0) return;
  // The fade waits for the dying state and the explosions to end, then takes 170 updates from 255
  // at 1.5 each, with the glow rising by what the body loses.
  if (!mDying && mDeathExplosions.empty() && mBodyAlpha > 0) {
    mBodyAlpha = std::max(mBodyAlpha - 1.5f, 0.0f);
    mGlowAlpha = 255 - mBodyAlpha;
  }
  // This comes after BossShoot::Update, so it replaces whatever alpha the base left; only
  // mBodyAlpha carries the fade.
  mAlpha = 255;
}

void BossDarkFrog::Update(float theFrac) {
  BossShoot::Update(theFrac);
  UpdateDeathFade();
  if (IsDamageAnimPlaying()) {
    FaynTransform2D aPlace;
    aPlace.Translate(Scaled(mX - 185), Scaled(mY - 220));
    mDamageAnim->mTransform = aPlace;
    mDamageAnim->mTransDirty = true;
    mDamageAnim->Update();
  }
  if (mDeathAura != nullptr) {
    PlaceEffect(mDeathAura, Scaled(mX), Scaled(mY));
    const Board* aBoard = mLevel != nullptr ? mLevel->mBoard : nullptr;
    // The aura is still moved with the boss but stops animating during the board's dark frog
    // sequence.
    if (aBoard == nullptr || !aBoard->HasDarkFrogSequence()) mDeathAura->Update();
  }
  // Effects are updated before the throw, so a record added by ThrowBalls gets its first update on
  // the next pass.
  UpdateBallEffects();
  UpdateThrow();
  UpdateBlink();
}

void BossDarkFrog::DidFire() {
  if (gApp != nullptr) gApp->PlaySample(SOUND_BOSS_DARK_FROG_FIRES, 5);
}

void BossDarkFrog::BulletHitPlayer(BossBullet& theBullet) {
  if (gApp != nullptr) {
    gApp->PlaySample(SOUND_NEW_FIREHITFROG);
    if (gApp->mSoundPlayer != nullptr) gApp->mSoundPlayer->Loop(SOUND_NEW_BURNINGFROGLOOP, 1.0f);
  }
  for (DarkFrogBulletFX& aRecord : mBulletFX) {
    if (aRecord.mBulletId != theBullet.mId) continue;
    aRecord.mExploding = true;
    aRecord.mExplosionFX = GetFreeBallExplosion(gApp == nullptr || gApp->Is3DAccelerated());
    if (aRecord.mExplosionFX != nullptr)
      PlaceEffect(aRecord.mExplosionFX, Scaled(FrogCenterX()), Scaled(FrogCenterY()));
  }
  const LevelMgr* aRules = gApp != nullptr ? gApp->GetLevelMgr() : nullptr;
  // With this rule on, waiting balls stay. Otherwise those waiting or in the mouth are marked
  // dead, while thrown ones fly on.
  if (aRules != nullptr && aRules->mBossesCanAttackAffectedFrog) return;
  // The frog burns: the balls still waiting for a throw are called off.
  for (BossBullet& aShot : mBullets)
    if (aShot.mUserInt1 <= kBallInMouth) aShot.mDead = true;
}

bool BossDarkFrog::DoHit(Bullet* theBullet, bool isProxBomb) {
  const bool isDamaging = BossShoot::DoHit(theBullet, isProxBomb);
  if (!isDamaging) return false;
  if (mDamageAnim != nullptr) {
    // Rewinding first lets a second hit restart an animation that is still playing.
    mDamageAnim->ResetAnim();
    mDamageAnim->Play("MAIN");
  }
  if (gApp != nullptr) gApp->PlaySample(SOUND_BOSS_DARK_FROG_HIT);
  if (mHP <= 0) {
    if (gApp != nullptr) gApp->PlaySample(SOUND_BOSS_DARK_FROG_DIES);
    if (Gun* aFrog = Frog()) aFrog->ClearStun();
  }
  return true;
}

}  // namespace Fayn
