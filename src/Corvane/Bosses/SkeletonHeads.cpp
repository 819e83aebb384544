// The skeleton boss's shots: a volley's shots wait inside the boss until it has opened its jaw and lifted
// a head out of its mouth; the thrown head flies as a shrunken head trailing a plume, and bursts over the
// frog when it hits.
#include "Corvane/Bosses/BossSkeleton.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Bosses/BossArt.h"
#include "Corvane/Effects/ParticleRecipe.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "PIL/Emitter.h"
#include "PIL/ParticleType.h"
#include "PIL/System.h"

#include <algorithm>

namespace Fayn {

namespace {

int ScreenToLayout(int n) { return gApp != nullptr ? gApp->ScreenScaleNum(n) : n; }

// Only picture numbers 0 and 1 exist. Any other gives null, which the callers take as a head of no
// size or one not to draw.
const Image* HeadImage(const BossBullet& theShot) {
  return theShot.mUserInt2 >= 0 && theShot.mUserInt2 <= 1 ? gHeadImages[theShot.mUserInt2] : nullptr;
}

// The plume: soft dots from a short line behind the head, olive to green to yellow, stretching and fading.
PIL::System* NewHeadTrail() {
  auto* aSystem = new PIL::System(75, 50);
  aSystem->mDrawScale = ParticleArtScale();
  aSystem->WaitForEmitters(true);
  PIL::Emitter* anEmitter = NewScreenEmitter();
  const EmitterScaleRow kScale[] = {{.mFrame = 0,
                                     .mLife = 1,
                                     .mNumber = 1,
                                     .mSizeX = 0.91f,
                                     .mVelocity = 1.5f,
                                     .mWeight = 3.0f,
                                     .mZoom = 3.63f}};
  AddEmitterScaleRows(anEmitter, kScale);
  anEmitter->SetEmitterType(PIL::Emitter::kLine);
  // The line lies behind the head wherever it flies, not at the screen's corner.
  anEmitter->mRelativeEmission = true;
  // The two points are the ends of the line, 32 apart and level, measured from the system's own
  // position.
  anEmitter->AddLineEmitterKeyFrame(0, 0, TPoint<int>(0, 0));
  anEmitter->AddLineEmitterKeyFrame(0, 1, TPoint<int>(32, 0));
  PIL::ParticleType* aType = NewParticleType(IMAGE_PARTICLE_FUZZY_CIRCLE, "IMAGE_PARTICLE_FUZZY_CIRCLE");
  aType->mAdditive = true;
  const ParticleSettingsRow kParticles[] = {
      {.mFrame = 0, .mSizeX = 8, .mWeight = 0, .mNumber = 100, .mLife = 5}};
  AddParticleSettingsRows(aType, kParticles);
  const ParticleVarianceRow kVariance[] = {{.mFrame = 0, .mNumber = 0, .mSizeX = 7, .mMotionRand = 44}};
  AddParticleVarianceRows(aType, kVariance);
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mSize = 1.6f, .mSizeY = 1},
                                   {.mFraction = 0.42f, .mSize = 1.4f},
                                   {.mFraction = 0.62f, .mSize = 1.2f},
                                   {.mFraction = 1, .mSize = 0}};
  AddLifeFractionRows(aType, kLife);
  const ColorKeyRow kColors[] = {
      {0, Color(128, 124, 60)}, {0.5f, Color(57, 158, 44)}, {1, Color(253, 253, 0)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  // The puffs start faint, are strongest at nine tenths of their life and vanish in the last
  // tenth, while their size falls from 1.6 to 0.
  const AlphaKeyRow kAlphas[] = {{0, 56}, {0.9f, 255}, {1, 0}};
  AddAlphaKeyRows(aType->mAlphaKeys, kAlphas);
  anEmitter->AddParticleType(aType);
  aSystem->AddEmitter(anEmitter);
  // The caller owns the system; AddParticleSystem puts it straight into a unique_ptr.
  return aSystem;
}

}  // namespace

// Steps a shot from waiting to held, and returns true as long as it is in either state.
// ReleaseHead makes the last step to thrown.
bool BossSkeleton::PreBulletUpdate(BossBullet& b, int) {
  if (b.mFireDelay > 0) {
    --b.mFireDelay;
  } else if (b.mUserInt1 == kHeadWaiting && mAnimState == kIdle && mJawCel == 0) {
    // Leaving kIdle here is what keeps the heads in turn: another shot that is ready in the same
    // pass fails the idle test and waits until the boss is idle again with its jaw shut.
    mAnimState = kThrowing;
    mAnimCounter = 0;
    b.mUserInt1 = kHeadHeld;
    PlaySoundA(2);
  }
  return b.mUserInt1 == kHeadWaiting || b.mUserInt1 == kHeadHeld;
}

// Lets go of the first held head. If that shot has gone in the meantime, the boss still moves to
// its throwing cel but nothing flies.
void BossSkeleton::ReleaseHead() {
  mAnimCel = 7;
  auto aShot = std::find_if(mBullets.begin(), mBullets.end(),
                            [](const BossBullet& b) { return b.mUserInt1 == kHeadHeld; });
  if (aShot == mBullets.end()) return;
  aShot->mUserInt1 = kHeadThrown;
  const Image* aHead = HeadImage(*aShot);
  const int w = aHead != nullptr ? aHead->GetWidth() : 0;
  const int h = aHead != nullptr ? aHead->GetHeight() : 0;
  const int aLeft = int(mX - float(mWidth / 2));
  const int aTop = int(mY - float(mHeight / 2));
  // Puts the head's centre at the mouth, measured from the boss's top-left corner. With a 40 by 40
  // image and no screen scaling that is 90 across and 74 down, plus the lift.
  aShot->mX = float(aLeft + 70 + ScreenToLayout(w) / 2);
  aShot->mY = float(aTop + 94 + ScreenToLayout(h / 2 - h)) + mThrowLift;
  // Must follow the position, because the trail is placed where the shot is now.
  AddParticleSystem(*aShot);
}

// The hit box is three quarters of the picture, centred on the shot: a 40 pixel head gives 30,
// starting 15 before the centre. Without a picture it is empty.
TRect<int> BossSkeleton::GetBulletRect(BossBullet& b) const {
  const Image* aHead = HeadImage(b);
  const int w = int(0.75f * float(aHead != nullptr ? aHead->GetWidth() : 0));
  const int h = int(0.75f * float(aHead != nullptr ? aHead->GetHeight() : 0));
  return {int(b.mX - float(w / 2)), int(b.mY - float(h / 2)), w, h};
}

void BossSkeleton::BulletHitPlayer(BossBullet& b) {
  BossShoot::BulletHitPlayer(b);
  // A burst is just its cel number, starting at 0; UpdateHeadBursts moves it on and removes it.
  mHeadBursts.push_back(0);
  auto aTrail =
      std::find_if(mShotTrails.begin(), mShotTrails.end(), [&](const auto& t) { return t.second == b.mId; });
  // On a hit the plume goes at once. BossBulletDestroyed then finds no trail with this id and has
  // nothing to fade.
  if (aTrail != mShotTrails.end()) mShotTrails.erase(aTrail);
  // Without an app or level rules, further hits count as allowed and the volley goes on.
  const bool mayHitAffected =
      gApp == nullptr || gApp->GetLevelMgr() == nullptr || gApp->GetLevelMgr()->mBossesCanAttackAffectedFrog;
  if (!mayHitAffected)
    for (BossBullet& aShot : mBullets)
      if (aShot.mFireDelay > 0) aShot.mDead = true;
}

// A head gone otherwise leaves its trail to fade where it is.
void BossSkeleton::BossBulletDestroyed(BossBullet* b) {
  // An id of -1 cuts the trail loose: UpdateTrails stops moving it but keeps updating it until its
  // last puffs are done.
  for (auto& [aSystem, anId] : mShotTrails) {
    if (anId != b->mId) continue;
    aSystem->ForceStopEmitting(true);
    anId = -1;
    return;
  }
}

void BossSkeleton::AddParticleSystem(BossBullet& b) {
  // Placed on its head at once, so that its first puffs come from the head.
  std::unique_ptr<PIL::System> aTrail(NewHeadTrail());
  // The same offset of 15 as in UpdateTrails; if the two differed, the plume would jump on its
  // first update.
  aTrail->SetPos(b.mX - 15, b.mY);
  mShotTrails.emplace_back(std::move(aTrail), b.mId);
}

// Trails are kept apart from the shots so that they can outlive them. Each is updated, moved to
// its head if it still has one, and dropped when its system is done.
void BossSkeleton::UpdateTrails() {
  std::erase_if(mShotTrails, [&](auto& t) {
    PIL::System* aSystem = t.first.get();
    aSystem->Update();
    if (t.second != -1) {
      for (const BossBullet& b : mBullets) {
        if (b.mId != t.second) continue;
        aSystem->SetPos(b.mX - 15, b.mY);
        break;
      }
    }
    return aSystem->Done();
  });
}

void BossSkeleton::UpdateHeadBursts() {
  // All bursts move on together every third update, so the first cel of a new one may show for
  // less than three.
  if (mUpdateCount % 3 != 0) return;
  const int aCels = CelColumns(IMAGE_BOSS_SKELETON_HEAD_BURST);
  for (int32_t& aCel : mHeadBursts) ++aCel;
  // Removing the finished ones here keeps each index inside the strip, which DrawBullets relies on
  // as it does not check.
  std::erase_if(mHeadBursts, [&](int32_t c) { return c >= aCels; });
}

void BossSkeleton::DrawBullets(Graphics* g) {
  const bool isTeleporting = mTeleportState != 0;
  g->PushState();
  if (isTeleporting) {
    g->PushState();
    g->ClearClipRect();
  }
  if (mHP > 0 && !mDying && !IsPaused()) {
    // Plumes are drawn first so that the heads lie over them.
    for (auto& [aSystem, anId] : mShotTrails) aSystem->Draw(g, false, 0, 0);
    for (const BossBullet& b : mBullets) {
      Image* aHead = const_cast<Image*>(HeadImage(b));
      // Heads not yet thrown are skipped here. The comparison needs kHeadThrown to be greater than
      // kHeadHeld, and kHeadWaiting not to be.
      if (b.mUserInt1 <= kHeadHeld || b.mFireDelay >= 1 || aHead == nullptr) continue;
      g->DrawImage(aHead, int(Scaled(b.mX)) - aHead->GetWidth() / 2,
                   int(Scaled(b.mY)) - aHead->GetHeight() / 2);
    }
    Image* aBurst = IMAGE_BOSS_SKELETON_HEAD_BURST;
    if (IsFullyShown() && aBurst != nullptr) {
      // Bursts are centred on where the frog is now, so they stay with it if it moves.
      const int x = int(Scaled(FrogCenterX())) - aBurst->GetCelWidth() / 2;
      const int y = int(Scaled(FrogCenterY())) - aBurst->GetCelHeight() / 2;
      for (int32_t aCel : mHeadBursts) g->DrawImageCel(aBurst, x, y, aCel);
    }
  }
  // Undoes the inner push, made only while teleporting, before the outer one; both tests read the
  // value taken at the start, so the pairs match.
  if (isTeleporting) g->PopState();
  g->PopState();
}

}  // namespace Fayn
