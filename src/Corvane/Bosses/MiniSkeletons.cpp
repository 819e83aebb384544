// The skeleton boss's mini skeletons: groups sent across the playfield, some carrying a power orb; a shot
// ball breaks the first it touches, and a broken orb carrier gives the frog a cannon shot, an orb and two
// rings of its own.
#include "Corvane/Bosses/BossSkeleton.h"

#include "Corvane/Bosses/BossSyncChecks.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Bosses/BossArt.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/ConfusionMark.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

constexpr float kPi = 3.14159f;

// A missing image counts as zero wide, so the off-field test and the ring centre fall back to the
// bare position instead of failing.
int CelWidth(const Image* theImage) { return theImage != nullptr ? theImage->GetCelWidth() : 0; }
int CelHeight(const Image* theImage) { return theImage != nullptr ? theImage->GetCelHeight() : 0; }

// Takes layout units and scales them to screen pixels. A negative cel draws the whole image, and a
// cel at or past the last column draws nothing, so Update may let mRibsCel run on after the ribs'
// last picture.
void DrawCelAt(Graphics* g, Image* theImage, float x, float y, int theCel = -1) {
  if (theImage == nullptr) return;
  if (theCel < 0)
    g->DrawImage(theImage, int(Scaled(x)), int(Scaled(y)));
  else if (theCel < CelColumns(theImage))
    g->DrawImageCel(theImage, int(Scaled(x)), int(Scaled(y)), theCel);
}

}  // namespace

void Skeleton::Update() {
  // A waiting skeleton does nothing but count down: with mDelay at 1 this call only brings it to
  // 0, and the first step is taken on the next one.
  if (mDelay > 0) {
    --mDelay;
    return;
  }
  ++mUpdateCount;
  mX += mVX;
  mY += mVY;
  if (mHasPowerOrb) {
    // The glow swings between 0 and 255 in steps of 14. Eighteen steps reach 252 and the
    // nineteenth is cut to 255, so each way takes 19 updates.
    mPulseAlpha += mPulseRising ? 14.0f : -14.0f;
    if (mPulseAlpha >= 255) {
      mPulseAlpha = 255;
      mPulseRising = false;
    } else if (mPulseAlpha <= 0) {
      mPulseAlpha = 0;
      mPulseRising = true;
    }
    if (mHit) {
      if (mUpdateCount % 4 == 0) ++mRibsCel;
      // The head drops to 25, then swings between 15 and 25 for five half-swings in all.
      if (mHeadBounces <= 4) {
        // Even counts drop the head, odd counts raise it. At 2 per update the first drop takes 13
        // updates (24, then 26 cut to 25) and each later swing takes 5. The fifth swing is a drop,
        // so the head comes to rest at 25.
        if (mHeadBounces % 2 == 0) {
          mHeadOffset += mHeadStep;
          if (mHeadOffset >= 25) {
            mHeadOffset = 25;
            ++mHeadBounces;
          }
        } else {
          mHeadOffset -= mHeadStep;
          if (mHeadOffset <= 15) {
            mHeadOffset = 15;
            ++mHeadBounces;
          }
        }
      }
    }
  } else if (mHit) {
    // A plain skeleton's burst moves on a cel every second update. The body starts to fade at cel
    // 5, and the skeleton is finished once the cels run out.
    if (mUpdateCount % 2 == 1) ++mExplodeCel;
    if (mExplodeCel == 5) mFading = true;
    if (mExplodeCel >= CelColumns(IMAGE_BOSS_SKELETON_MINI_SKELE_EXPLODE)) mDone = true;
  }
  // The rings exist only after DoHit, so this part runs for broken orb carriers alone. The fade
  // begins when the first ring stops expanding, and the skeleton is finished when both rings are.
  if (mRings[0] != nullptr && mRings[1] != nullptr) {
    if (mGlowScale > 0) mGlowScale = std::max(mGlowScale - mGlowShrink, 0.0f);
    mRings[0]->Update();
    mRings[1]->Update();
    if (mRings[0]->IsDone() && mRings[1]->IsDone())
      mDone = true;
    else if (!mRings[0]->IsExpanding())
      mFading = true;
  }
  // 255 is 15 steps of 17, so a fade lasts 15 updates. Nothing here clears mFading, so a fade once
  // begun runs to the end.
  if (mFading) mFadeAlpha = std::max(mFadeAlpha - 17, 0.0f);
}

// Sets up the break but leaves mHit to the caller. The orb's shrink and the head's step are zero
// until now, which keeps both still. At 0.02 per update the orb is gone after about 50 updates.
// The rings differ only in their first value, half a turn apart.
void Skeleton::DoHit() {
  mRings[0] = std::make_unique<OrbPowerRing>(0.0f, 30.0f, 12.75f, 0.02f, 0.2f);
  mRings[1] = std::make_unique<OrbPowerRing>(kPi, 30.0f, 12.75f, 0.02f, 0.2f);
  mGlowShrink = 0.02f;
  mHeadStep = 2;
}

// Turns tinting on but never off, so the caller must switch it off before drawing anything that
// should keep its own colours.
void Skeleton::SetupFade(Graphics* g) const {
  if (!mFading) return;
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, int(mFadeAlpha)));
}

// A plain skeleton is its body, the shadowless body over it and then the burst. An orb carrier is
// built as a sandwich: ribs, head and jaw, then the orb, then the shadow pieces on top, so that
// the orb appears inside the ribs.
void Skeleton::Draw(Graphics* g) {
  if (mDelay > 0 || (mFading && mFadeAlpha <= 0)) return;
  SetupFade(g);
  if (!mHasPowerOrb) DrawCelAt(g, IMAGE_BOSS_SKELETON_MINI_SKELETON, mX, mY);
  g->SetColorizeImages(false);
  if (mHasPowerOrb) {
    SetupFade(g);
    DrawCelAt(g, IMAGE_BOSS_SKELETON_MINI_SKELE_RIBS, mX + 1, mY + 34, mRibsCel);
    DrawCelAt(g, mHit ? IMAGE_BOSS_SKELETON_MINI_SKELE_HEAD_CLOSED : IMAGE_BOSS_SKELETON_MINI_SKELE_HEAD, mX,
              mY + mHeadOffset);
    DrawCelAt(g, IMAGE_BOSS_SKELETON_MINI_SKELE_JAW, mX + 34, mY + 82);
    if (Image* aGlow = IMAGE_BOSS_SKELETON_GLOWBALL; aGlow != nullptr) {
      // Scaled about the centre of its unscaled cel.
      Transform aTransform;
      aTransform.Scale(mGlowScale, mGlowScale);
      const float cx = Scaled(mX + 28) + float(aGlow->GetCelWidth()) / 2;
      const float cy = Scaled(mY + 40) + float(aGlow->GetCelHeight()) / 2;
      g->DrawImageTransform(aGlow, aTransform, cx, cy);
      g->SetDrawMode(kDrawAdditive);
      g->SetColorizeImages(true);
      // The additive pass takes the lower of the two alphas, so the pulse cannot outshine the
      // fade: a pulse of 200 with a fade of 85 gives 85.
      g->SetColor(Color(255, 255, 255, int(std::min(mFadeAlpha, mPulseAlpha))));
      g->DrawImageTransform(aGlow, aTransform, cx, cy);
      g->SetColorizeImages(false);
      g->SetDrawMode(kDrawNormal);
    }
    // The glow pass switched tinting off, so the fade has to be set again for the upper pieces.
    SetupFade(g);
    DrawCelAt(g, IMAGE_BOSS_SKELETON_MINI_SKELE_RIBS_SHADOW, mX + 1, mY + 34, mRibsCel);
    DrawCelAt(g,
              mHit ? IMAGE_BOSS_SKELETON_MINI_SKELE_HEAD_CLOSED : IMAGE_BOSS_SKELETON_MINI_SKELE_HEAD_SHADOW,
              mX, mY + mHeadOffset);
    DrawCelAt(g, IMAGE_BOSS_SKELETON_MINI_SKELE_JAW_SHADOW, mX + 34, mY + 82);
    g->SetColorizeImages(false);
  }
  SetupFade(g);
  if (!mHasPowerOrb) DrawCelAt(g, IMAGE_BOSS_SKELETON_MINI_SKELETON_NOSHADOW, mX, mY);
  g->SetColorizeImages(false);
  // The burst is drawn untinted while the body fades, and disappears with it when the fade reaches
  // 0 and Draw returns early.
  if (!mHasPowerOrb && mHit)
    DrawCelAt(g, IMAGE_BOSS_SKELETON_MINI_SKELE_EXPLODE, mX - 50, mY - 50, mExplodeCel);
  if (mRings[0] != nullptr && mRings[1] != nullptr) {
    const float x = Scaled(mX) + float(CelWidth(IMAGE_BOSS_SKELETON_MINI_SKELETON)) / 2;
    const float y = Scaled(mY) + float(CelHeight(IMAGE_BOSS_SKELETON_MINI_SKELETON)) / 2;
    mRings[0]->Draw(g, x, y);
    mRings[1]->Draw(g, x, y);
  }
}

// Reading and writing share this one sequence, so the order of the calls is the save format. The
// pulse is not saved, nor is mDone, since UpdateSkeletons removes a finished skeleton in the same
// pass that finishes it.
void Skeleton::SyncState(DataSync& theSync) {
  theSync.SyncBool(mHasPowerOrb);
  SyncBossFloat(theSync, mVX, "Bad saved mini skeleton");
  SyncBossFloat(theSync, mVY, "Bad saved mini skeleton");
  SyncBossFloat(theSync, mX, "Bad saved mini skeleton");
  SyncBossFloat(theSync, mY, "Bad saved mini skeleton");
  SyncBossInt(theSync, mDelay, "Bad saved mini skeleton");
  SyncBossFloat(theSync, mGlowScale, "Bad saved mini skeleton");
  SyncBossFloat(theSync, mGlowShrink, "Bad saved mini skeleton");
  SyncBossFloat(theSync, mFadeAlpha, "Bad saved mini skeleton");
  theSync.SyncBool(mFading);
  // Zero is the lower bound because DrawCelAt takes a negative cel to mean the whole image, which
  // would put the entire strip on screen. The same holds for mExplodeCel.
  SyncInRange(theSync, mRibsCel, 0, kMaxSavedBossInt, "Bad saved mini skeleton");
  SyncBossFloat(theSync, mHeadOffset, "Bad saved mini skeleton");
  SyncBossFloat(theSync, mHeadStep, "Bad saved mini skeleton");
  SyncBossInt(theSync, mHeadBounces, "Bad saved mini skeleton");
  // Cels and counts drive the art and the head's swing: a save's are kept within sense.
  SyncBossCount(theSync, mUpdateCount, "Bad saved mini skeleton");
  SyncInRange(theSync, mExplodeCel, 0, kMaxSavedBossInt, "Bad saved mini skeleton");
  theSync.SyncBool(mHit);
  bool hasRings = mRings[0] != nullptr && mRings[1] != nullptr;
  theSync.SyncBool(hasRings);
  if (!hasRings) return;
  if (theSync.GetReader() != nullptr) {
    // The zeros only give the load an object to read into.
    mRings[0] = std::make_unique<OrbPowerRing>(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
    mRings[1] = std::make_unique<OrbPowerRing>(0.0f, 0.0f, 0.0f, 0.0f, 0.0f);
  }
  mRings[0]->SyncState(theSync);
  mRings[1]->SyncState(theSync);
}

bool BossSkeleton::IsPaused() const {
  return mLevel != nullptr && mLevel->mBoard != nullptr && mLevel->mBoard->IsPaused();
}

void BossSkeleton::EmitGroup() {
  mEmitTimer = mDelayAfterEmit;
  // The count comes from the level file: a group is kept to a size the playfield can take.
  const int aCount = std::clamp(mNumPerGroup == -1 ? 1 : mNumPerGroup, 0, kMaxGroup);
  const Gun* aFrog = Frog();
  const Bullet* aLoaded = aFrog != nullptr ? const_cast<Gun*>(aFrog)->GetBullet() : nullptr;
  // With a cannon shot already loaded, the whole group goes without orbs unless the level allows
  // them.
  const bool isPlain = !mSpawnPowerupWhilePoweredUp && aLoaded != nullptr && aLoaded->GetIsCannon();
  for (int i = 0; i < aCount; ++i) {
    auto aSkeleton = std::make_unique<Skeleton>();
    // All start from the same point and the delay spaces them out: a group delay of 40 gives 0,
    // 40, 80. The unsigned product wraps on overflow, where a signed one would be undefined.
    aSkeleton->mDelay = int32_t(uint32_t(mGroupDelay) * uint32_t(i));
    aSkeleton->mX = mEmitX;
    aSkeleton->mY = mEmitY;
    aSkeleton->mVX = mEmitVX;
    aSkeleton->mVY = mEmitVY;
    // The roll comes before the isPlain test, so each skeleton uses up one random number either
    // way.
    aSkeleton->mHasPowerOrb = Rand(100) < mChanceToSpawnPowerup && !isPlain;
    mSkeletons.push_back(std::move(aSkeleton));
  }
}

void BossSkeleton::UpdateSkeletons() {
  bool isEmitted = false;
  if (mNumPerGroup != 0) {
    mEmitTimer = WrappedDifference(mEmitTimer, 1);
    // The timer goes on falling while the boss is not fully shown, so an overdue group leaves as
    // soon as it is.
    if (mEmitTimer <= 0 && IsFullyShown()) {
      EmitGroup();
      isEmitted = true;
    }
  }
  if (!isEmitted && mAlpha < 255 && GetGameState() == 2) {
    std::erase_if(mSkeletons, [](const std::unique_ptr<Skeleton>& s) { return s->mDelay > 0; });
    for (auto& aSkeleton : mSkeletons) aSkeleton->mFading = true;
  }
  const Image* anImage = IMAGE_BOSS_SKELETON_MINI_SKELETON;
  const float W = float(LayoutWidth());
  const float H = float(LayoutHeight());
  // The predicate also moves the skeletons. That works because erase_if applies it exactly once to
  // each element.
  std::erase_if(mSkeletons, [&](const std::unique_ptr<Skeleton>& s) {
    if (mAlpha < 255) s->mFading = true;
    s->Update();
    // Each edge counts only for a skeleton walking towards it, so one that starts at x = -100 and
    // walks right is not removed before it has come in.
    const bool isOff = (s->mVX > 0 && s->mX > W) || (s->mVX < 0 && s->mX + float(CelWidth(anImage)) < 0) ||
                       (s->mVY > 0 && s->mY > H) || (s->mVY < 0 && s->mY + float(CelHeight(anImage)) < 0);
    return isOff || s->mDone;
  });
}

void BossSkeleton::FreePowerOrb(Skeleton& theSkeleton) {
  Gun* aFrog = Frog();
  if (aFrog != nullptr) aFrog->SetCannonCount(1, false, Rand() % 4, 0);
  theSkeleton.DoHit();
  if (aFrog != nullptr) {
    aFrog->AddPowerOrb(SkeletonPowerOrb());
    if (mLevel != nullptr && mLevel->mBoard != nullptr) mLevel->mBoard->ForceFlipFrog();
    aFrog->AddPowerRing(new OrbPowerRing(0.0f, 50.0f, 8.0f, 0.01f, 0.1f));
    aFrog->AddPowerRing(new OrbPowerRing(kPi, 50.0f, 8.0f, 0.01f, 0.1f));
  }
}

bool BossSkeleton::Collides(Bullet* theBullet) {
  // The ball is tested as a square narrower than its full width: a radius of 16 gives a side of
  // 24, 12 to each side of the centre.
  const float aSide = 1.5f * float(theBullet->GetRadius());
  const TRect<int> aBall(int(theBullet->GetX() - aSide / 2), int(theBullet->GetY() - aSide / 2), int(aSide),
                         int(aSide));
  for (auto& aSkeleton : mSkeletons) {
    // Broken skeletons stay in the list while their break plays, and must not be hit or rewarded
    // twice.
    if (aSkeleton->mHit || aSkeleton->mDelay > 0) continue;
    const TRect<int> aBody(int(aSkeleton->mX + 32), int(aSkeleton->mY + 11), 45, 79);
    if (!aBody.Intersects(aBall)) continue;
    if (aSkeleton->mHasPowerOrb) FreePowerOrb(*aSkeleton);
    if (gApp != nullptr) gApp->PlaySample(SOUND_SKELETON_HIT, 0);
    aSkeleton->mHit = true;
    // A cannon ball breaks it and flies on.
    return !theBullet->GetIsCannon();
  }
  // Reached only when no skeleton was touched, so a skeleton shields the boss from that ball for
  // this call.
  return BossShoot::Collides(theBullet);
}

}  // namespace Fayn
