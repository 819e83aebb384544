// Hula-dancer waves: one wave per berserk tier sends dancers across the screen; a coconut that hits the
// frog afflicts it, and a dancer that is shot holds back the next ones for a while.
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/HulaDancer.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Foundation/MTRand.h"

#include <cmath>

namespace Fayn {

namespace {

bool IsOpaque(float theAlpha) { return std::fabs(theAlpha - 255.0f) <= 0.000001f; }

}  // namespace

// Appends a wave, so the order of calls is the order of the list. The parameters run in a
// different order from the assignments below.
void Boss::AddHulaEntry(float theVX, float theProjVY, int theSpawn, int theSpawnY, int theProjChance,
                        int theBerserk, int theProjRange, int theEffect, int theEffectDuration,
                        int theAmnesty) {
  HulaEntry anEntry;
  anEntry.mBerserk = theBerserk;
  anEntry.mAmnesty = theAmnesty;
  anEntry.mVX = theVX;
  anEntry.mProjVY = theProjVY;
  anEntry.mSpawnY = theSpawnY;
  anEntry.mSpawn = theSpawn;
  anEntry.mProjChance = theProjChance;
  anEntry.mEffect = theEffect;
  anEntry.mEffectDuration = theEffectDuration;
  anEntry.mProjRange = theProjRange;
  mHulaEntries.push_back(anEntry);
}

void Boss::UpdateHula() {
  const HulaEntry& aWave = mCurHulaEntry;
  // While the delay counts down no dancer appears, not even in the update that brings it to 0.
  if (mHulaSpawnDelay >= 1) {
    // The test for at least 1 must come first: it keeps a zero interval out of the modulo.
    --mHulaSpawnDelay;
  } else if (aWave.mSpawn >= 1 && mUpdateCount % aWave.mSpawn == 0 && IsOpaque(mAlpha) &&
             CanSpawnHulaDancers()) {
    auto* aDancer = new HulaDancer();
    mHulaDancers.push_back(aDancer);
    // A chance of 30 passes for the remainders 0 to 29.
    aDancer->Setup(Rand() % 100 < aWave.mProjChance, float(aWave.mSpawnY), aWave.mProjVY);
  }

  Gun* aGun = mLevel != nullptr ? mLevel->mGun : nullptr;
  // The index moves on only past a dancer that stays; after an erase the next one already sits at
  // i.
  for (size_t i = 0; i < mHulaDancers.size();) {
    HulaDancer* aDancer = mHulaDancers[i];
    if (!IsOpaque(mAlpha)) aDancer->Disable();
    aDancer->Update(aWave.mVX);
    if (aDancer->CanRemove()) {
      delete aDancer;
      mHulaDancers.erase(mHulaDancers.begin() + std::ptrdiff_t(i));
      continue;
    }
    // Advanced before the gun checks, so that the continue for a missing gun cannot loop on the
    // same dancer.
    ++i;
    if (aGun == nullptr) continue;
    if (aDancer->ProjectileCollided(aGun->GetRect())) {
      // A gun that passes this test gets no second effect or sound, but the projectile is used up
      // either way.
      if (!aGun->IsFuckedUp()) {
        if (gApp != nullptr) gApp->PlaySample(SOUND_NEW_SLOW, 5);
        switch (aWave.mEffect) {
          case kHulaStun:
            aGun->Stun(aWave.mEffectDuration);
            break;
          case kHulaPoison:
            aGun->Poison(aWave.mEffectDuration);
            break;
          case kHulaHallucinate:
            if (mLevel->mBoard != nullptr) mLevel->mBoard->SetHallucinateTimer(aWave.mEffectDuration);
            break;
          case kHulaSlow:
            aGun->SetSlowTimer(aWave.mEffectDuration);
            break;
          default:
            break;
        }
      }
      aDancer->DestroyBullet();
    } else if (!aDancer->HasFired() && CanSpawnHulaDancers() &&
               aDancer->GetX() > float(aGun->GetCenterX() + aWave.mProjRange)) {
      aDancer->Fire();
    }
  }
}

bool Boss::CollidesWithHulaDancer(Bullet* theBullet) {
  // The ball is tested as a square smaller than itself: radius 16 gives a half side of 12 and a
  // box 24 wide.
  const float h = 0.75f * float(theBullet->GetRadius());
  const TRect<int> aBall(int(theBullet->GetX() - h), int(theBullet->GetY() - h), int(2 * h), int(2 * h));
  for (HulaDancer* aDancer : mHulaDancers) {
    if (!aDancer->Collided(aBall)) continue;
    if (gApp != nullptr) gApp->PlaySample(SOUND_NEW_HULAGIRLHIT, 5);
    // Replaces whatever delay was left instead of adding to it.
    mHulaSpawnDelay = mCurHulaEntry.mAmnesty;
    aDancer->Disable();
    return true;
  }
  return false;
}

}  // namespace Fayn
