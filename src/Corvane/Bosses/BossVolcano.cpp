// The volcano: its hit animation, the chattering jaw, flapping hands and beating wings, its fireballs'
// launch, flight and burst, and the order of one update.
#include "Corvane/Bosses/BossVolcano.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Bosses/BossArt.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SoundPlayer.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Particles/PIEffect.h"

namespace Fayn {

namespace {

// Plays the volcano's moving parts and carries each shot from launch through flight to burst. A
// shot keeps its state in mUserInt1 and its effect in mUserPtr, and ReleaseEffect is the one way
// an effect is given up. Each update runs the base boss first, then the art, the jaw and the
// shots. A shot can hurt the frog only between the start of its burst and the burst's end.
void PlayVolcanoSound(int theSound) {
  if (gApp != nullptr) gApp->PlaySample(theSound, 5);
}

float VolcanoScaled(float n) { return gApp != nullptr ? gApp->ScaleNum(n) : n; }

PIEffect* LendVolcanoEffect(const char* theName) {
  return gApp != nullptr ? gApp->GetPIEffect(theName, true) : nullptr;
}

}  // namespace

BossVolcano::BossVolcano(Level* theLevel) : BossShoot(theLevel) {
  mResGroup = "Boss6Common";
  mBossRadius = 70;
  mWordBubbleYOff = gApp != nullptr ? gApp->DownScaleNum(20) : 20;
  mDrawDeathBGTikis = false;
  mCircleHitTest = true;
  mHitRadiusExtra = 25;
  // The level reader's templates are made without an application; their play copies share the head.
  if (gApp != nullptr) mBoilingHeadEffect = gApp->GetPIEffect("Boiling Devil Head", false);
}

BossVolcano::~BossVolcano() {
  // Shots still in the list hold effects that nothing else would give back.
  for (BossBullet& aShot : mBullets) ReleaseEffect(aShot);
}

void BossVolcano::ReleaseEffect(BossBullet& theBullet) {
  PIEffect* anEffect = EffectOf(theBullet);
  // Cleared before the effect goes, so a second call for the same shot finds null and returns.
  theBullet.mUserPtr = nullptr;
  if (anEffect == nullptr) return;
  // With the pool empty the application made the effect for this shot alone: it is this boss's to delete.
  if (gApp != nullptr && gApp->ReleaseVolcanoEffect(anEffect)) return;
  FreeEffect(gApp, anEffect);
}

Boss* BossVolcano::Instantiate() {
  auto* aVolcano = new BossVolcano(nullptr);
  *aVolcano = *this;
  // The assignment copied the shots with their raw effect pointers; kept, they would make both
  // bosses release the same effects.
  aVolcano->mBullets.clear();
  return aVolcano;
}

void BossVolcano::Init(Level* theLevel) {
  mWidth = 225;
  mHeight = 225;
  BossShoot::Init(theLevel);
  std::fill(std::begin(mHearts), std::end(mHearts), 0);
}

bool BossVolcano::DoHit(Bullet* theBullet, bool isProxBomb) {
  // The animation starts even for a hit the base does not count, and a running one is not started
  // over. The sounds below wait for a counted hit.
  if (mHitCel == -1) mHitCel = 0;
  const bool hasCounted = BossShoot::DoHit(theBullet, isProxBomb);
  if (!hasCounted) return false;
  PlayVolcanoSound(SOUND_BOSS_DEVIL_HIT);
  if (mHP <= 0.0f) {
    // A game saved from now on resumes at the next level.
    if (mLevel != nullptr && mLevel->mBoard != nullptr) mLevel->mBoard->mContinueOnLoad = true;
    PlayVolcanoSound(SOUND_BOSS_DEVIL_DEATH);
  }
  return true;
}

BossBullet BossVolcano::CreateBossBullet() {
  BossBullet aShot = BossShoot::CreateBossBullet();
  aShot.mUserPtr = LendVolcanoEffect("Devil Projectile");
  return aShot;
}

void BossVolcano::DidFire() { PlayVolcanoSound(SOUND_BOSS_DEVIL_FIRES); }

void BossVolcano::BossBulletDestroyed(BossBullet* theBullet) { ReleaseEffect(*theBullet); }

bool BossVolcano::CheckBulletHitPlayer(BossBullet& theBullet) {
  if (!theBullet.mCanHitPlayer) return false;
  // Compares squared distances, so no root is needed. With the constructor's radius of 70 the
  // burst reaches 80 units from a point just right of and above the frog's centre; exactly 80 is a
  // miss.
  const float dx = FrogCenterX() + 2.0f - theBullet.mX;
  const float dy = FrogCenterY() - 5.0f - theBullet.mY;
  const float r = float(mBossRadius + 10);
  return dx * dx + dy * dy < r * r;
}

void BossVolcano::BulletHitPlayer(BossBullet&) {
  PlayVolcanoSound(SOUND_NEW_FIREHITFROG);
  if (gApp != nullptr && gApp->mSoundPlayer != nullptr)
    gApp->mSoundPlayer->Loop(SOUND_NEW_BURNINGFROGLOOP, 1.0f);
  const LevelMgr* aRules = gApp != nullptr ? gApp->GetLevelMgr() : nullptr;
  if (aRules == nullptr || aRules->mBossesCanAttackAffectedFrog) return;
  // Where bosses may not attack an affected frog, the shots that have not begun to drop are marked
  // dead; those already dropping or bursting go on.
  for (BossBullet& aShot : mBullets) {
    if (aShot.mOffscreenDelay > 0) aShot.mDead = true;
  }
}

TRect<int> BossVolcano::GetBulletRect(BossBullet& theBullet) const {
  return TRect<int>(int(theBullet.mX) - 15, int(theBullet.mY) + 20, 20, 55);
}

void BossVolcano::PlaceEffect(PIEffect* theEffect, float x, float y, bool isFlipped) const {
  // The transform is rebuilt on every call, or scales and shifts would pile up. The move comes
  // last, so that the half size and the flip do not act on the position too.
  theEffect->mDrawTransform.LoadIdentity();
  if (!GameUsesHighResArt()) theEffect->mDrawTransform.Scale(0.5f, 0.5f);
  if (isFlipped) theEffect->mDrawTransform.Scale(1.0f, -1.0f);
  theEffect->mDrawTransform.Translate(VolcanoScaled(x), VolcanoScaled(y));
}

void BossVolcano::UpdateArt() {
  // The clamp gives any cel past the fourth the last time, 15. Steps fall on multiples of the
  // update count, so the first cel can show for fewer than 8 updates.
  if (mHitCel >= 0 && mUpdateCount % HIT_TIMES[std::clamp(mHitCel, 0, 3)] == 0) {
    if (++mHitCel >= CelColumns(IMAGE_BOSS_VOLCANO_HIT)) mHitCel = -1;
  }
  if (mBoilingHeadEffect != nullptr) {
    PlaceEffect(mBoilingHeadEffect, mX + 10.0f, mY - 40.0f, false);
    mBoilingHeadEffect->Update();
  }
  // A dead boss stops its wings and starts no new flap or chatter; the hit animation and the
  // boiling head above still run.
  if (mHP <= 0.0f) return;
  if (mUpdateCount % 15 == 0) mWingFrame = (mWingFrame + 1) % 4;
  if (mHandsFlapping && mUpdateCount % 8 == 0) {
    mLeftHandFrame = (mLeftHandFrame + 1) % 4;
    mRightHandFrame = (mRightHandFrame + 1) % 4;
    // A flap ends after four steps, when the left hand is back at frame 0; the right, stepped with
    // it, is then back at its own start.
    if (mLeftHandFrame == 0) mHandsFlapping = false;
  }
  if (mJawVelocity == 0.0f && Rand(400) == 0) mJawVelocity = -1.0f;
  if (Rand(100) == 0 && mLeftHandFrame == 0) mHandsFlapping = true;
}

void BossVolcano::UpdateJaw() {
  if (mJawVelocity == 0.0f) return;
  // One chatter runs from 0 to -8 and back, twice: at speed 1 that is 8 updates each way and 32 in
  // all. The second return to 0 clears the speed, which lets UpdateArt start another.
  mJawOffset += mJawVelocity;
  if (mJawVelocity < 0.0f) {
    if (mJawOffset <= -8.0f) {
      mJawOffset = -8.0f;
      mJawVelocity = -mJawVelocity;
    }
  } else if (mJawOffset >= 0.0f) {
    if (++mJawBounces >= 2) {
      mJawBounces = 0;
      mJawVelocity = 0.0f;
    } else {
      mJawVelocity = -mJawVelocity;
    }
    mJawOffset = 0.0f;
  }
}

void BossVolcano::UpdateProjectiles() {
  // Until the boss is fully opaque no shot is launched, burst or removed here.
  if (!BorlLib::_geq(mAlpha, 255.0f, 1e-6f)) return;
  const int aFrogY = int(FrogCenterY());
  for (int i = 0; i < int(mBullets.size()); ++i) {
    BossBullet& b = mBullets[size_t(i)];
    PIEffect* anEffect = EffectOf(b);
    if (b.mUserInt1 == kWaiting) {
      if (b.mFireDelay > 0) continue;
      b.mUserInt1 = kFlying;
      b.mCanHitPlayer = false;
      b.mX = mX + (mX > mDestX ? 5.0f : 30.0f);
      b.mY = mY + 50.0f;
      if (anEffect != nullptr) {
        PlaceEffect(anEffect, b.mX, b.mY, true);
        anEffect->Update();
      }
    } else if (b.mUserInt1 == kFlying && b.mY >= float(aFrogY)) {
      // The flight effect goes back first, because the explosion takes over mUserPtr below and the
      // old pointer would be lost.
      ReleaseEffect(b);
      b.mUserInt1 = kExploding;
      b.mCanHitPlayer = true;
      b.mVY = 0.0f;
      b.mTargetVY = 0.0f;
      PIEffect* anExplosion = LendVolcanoEffect("Devil Explosion");
      if (anExplosion != nullptr) {
        PlaceEffect(anExplosion, b.mX, b.mY, false);
        anExplosion->Update();
      }
      PlayVolcanoSound(SOUND_BOSS_DEVIL_EXPLODES);
      b.mUserPtr = anExplosion;
    } else if (b.mUserInt1 == kFlying) {
      // Until its drop begins the shot follows the boss's column; after that it keeps its own x.
      if (b.mOffscreenDelay > 0) b.mX = mX + 5.0f;
      if (anEffect != nullptr) {
        if (b.mOffscreenDelay > 0)
          PlaceEffect(anEffect, b.mX, b.mY - 30.0f, true);
        else
          PlaceEffect(anEffect, b.mX, b.mY, false);
        anEffect->Update();
      }
    } else if (b.mUserInt1 == kExploding) {
      // A missing explosion has nothing to play: the burst ends at once.
      if (anEffect != nullptr) anEffect->Update();
      // The burst ends 20 frames before the effect's last: with a last frame of 60, once the frame
      // passes 40.
      if (anEffect == nullptr || anEffect->mFrameNum > float(anEffect->mLastFrameNum - 20)) {
        b.mCanHitPlayer = false;
        ReleaseEffect(b);
        // The hook must run before the erase, since b refers into the list. Its own release finds
        // the pointer already cleared.
        BossBulletDestroyed(&b);
        mBullets.erase(mBullets.begin() + i);
        BulletErased(i);
        // The next shot has moved into this place; without the step back it would miss this
        // update.
        --i;
      }
    }
  }
}

void BossVolcano::Update(float theFrac) {
  if (mHeld) {
    ++mUpdateCount;
    return;
  }
  BossShoot::Update(theFrac);
  // The art goes before the jaw, so a chatter started there moves in the same update.
  UpdateArt();
  UpdateJaw();
  UpdateProjectiles();
}

}  // namespace Fayn
