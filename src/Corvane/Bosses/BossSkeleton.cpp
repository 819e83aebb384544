// The skeleton boss's life: construction, start, hits (a cannon ball takes more), the jaw, throw and hit
// animations, the order of one update, its drawing and its saved state. Its mini skeletons and its heads
// have files of their own.
#include "Corvane/Bosses/BossSkeleton.h"
#include "Corvane/Bosses/BossSyncChecks.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Bosses/BossArt.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "OmbLib/DataReader.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "OmbLib/DataWriter.h"
#include "PIL/System.h"

#include <cmath>

namespace Fayn {

namespace {}  // namespace

// Init fills both entries. A shot's mUserInt2 is the index, so SyncState refuses any saved value
// but 0 or 1.
Image* gHeadImages[2] = {nullptr, nullptr};

BossSkeleton::BossSkeleton(Level* theLevel) : BossShoot(theLevel) {
  mWidth = 196;
  mHeight = 194;
  mBossRadius = 58;
  mResGroup = "Boss3";
  mResPrefix = "IMAGE_BOSS_SKELETON_";
  mDeathImageXOff = -8;
  mHitRadiusExtra = 25;
  mHitFXYOffset = 10;
  mDrawHeartsUnderArt = true;
  // The header gives mEmitX no default, so it must be set here; with no app to scale by, the plain
  // -200 stands.
  mEmitX = gApp != nullptr ? gApp->ScaleNum(-200.0f) : -200.0f;
}

// mShotTrails and mSkeletons own their objects through unique_ptr and are left out, so a copy
// starts with both empty. A new setting must be added to this list, or copies silently take its
// default.
BossSkeleton::BossSkeleton(const BossSkeleton& o)
    : BossShoot(o),
      mHeadBursts(o.mHeadBursts),
      mAnimState(o.mAnimState),
      mAnimCel(o.mAnimCel),
      mJawCel(o.mJawCel),
      mAnimCounter(o.mAnimCounter),
      mThrowLift(o.mThrowLift),
      mHitFlash(o.mHitFlash),
      mWpnHPDec(o.mWpnHPDec),
      mSpawnPowerupWhilePoweredUp(o.mSpawnPowerupWhilePoweredUp),
      mChanceToSpawnPowerup(o.mChanceToSpawnPowerup),
      mNumPerGroup(o.mNumPerGroup),
      mGroupDelay(o.mGroupDelay),
      mDelayAfterEmit(o.mDelayAfterEmit),
      mEmitTimer(o.mEmitTimer),
      mEmitVX(o.mEmitVX),
      mEmitVY(o.mEmitVY),
      mEmitX(o.mEmitX),
      mEmitY(o.mEmitY) {}

BossSkeleton::~BossSkeleton() = default;

void BossSkeleton::Init(Level* theLevel) {
  BossShoot::Init(theLevel);
  mDeathImage = IMAGE_BOSS_SKELETON_BANDAGED;
  gHeadImages[0] = IMAGE_BOSS_SKELETON_SHRUNK_HEAD1;
  gHeadImages[1] = IMAGE_BOSS_SKELETON_SHRUNK_HEAD2;
}

void BossSkeleton::Update(float theFrac) {
  BossShoot::Update(theFrac);
  UpdateTrails();
  // This runs before the early return, so the flash goes on fading through the intro and the
  // death. From 255, at 2 an update, it is gone after 128 updates.
  if (mHitFlash > 0) mHitFlash = std::max(mHitFlash - 2, 0.0f);
  if (mDying || mHP <= 0 || IsInBossIntro() || !CurvesReady()) return;
  UpdateSkeletons();
  UpdateHeadBursts();
  mAnimCounter = WrappedSum(mAnimCounter, 1);
  UpdateAnimation();
}

// A throw passes through stages, each returning until it is done: the jaw opens, the head moves by
// mThrowLift, the throw cels play up to 6, the head is released, and the remaining cels lead back
// to idle.
void BossSkeleton::UpdateAnimation() {
  const bool isEven = mAnimCounter % 2 == 0;
  if (mAnimState == kIdle) {
    // The jaw closes at half the speed it opens, so a throw that follows soon finds it partly open
    // and starts sooner.
    if (mJawCel > 0 && mAnimCounter % 12 == 0) --mJawCel;
    return;
  }
  if (mAnimState == kHitReaction) {
    // The cel advances only on even counts, because the && skips the increment on odd ones. It
    // returns to 0 since idle uses mAnimCel for the throw art.
    if (isEven && ++mAnimCel >= CelColumns(IMAGE_BOSS_SKELETON_HIT)) {
      mAnimCel = 0;
      mAnimState = kIdle;
    }
    return;
  }
  // A throw waits while the boss teleports.
  if (!IsFullyShown()) return;
  if (mJawCel < CelColumns(IMAGE_BOSS_SKELETON_JAW) - 1) {
    if (mAnimCounter % 6 == 0) ++mJawCel;
    return;
  }
  // At 5 an update the head takes 12 updates to reach 60, with cel 1 showing on the way and cel 2
  // at the end.
  if (mThrowLift < 60) {
    if (mAnimCel == 0) mAnimCel = 1;
    mThrowLift += 5;
    if (mThrowLift >= 60) {
      mThrowLift = 60;
      mAnimCel = 2;
    }
    return;
  }
  // Cel 6 is reached on an even count and held for 2 to 12 updates, until the count divides by 12.
  // Nothing in this method moves past cel 6, so the throw goes on only if ReleaseHead changes the
  // cel.
  if (mAnimCel == 6) {
    if (mAnimCounter % 12 == 0) ReleaseHead();
    return;
  }
  if (!isEven) return;
  // The lift goes 60, 65 at cel 3, 62 at cel 5 and 60 at cel 6. It must not drop below 60 here, or
  // the next update would fall back into the rising stage above.
  ++mAnimCel;
  if (mAnimCel == 3)
    mThrowLift += 5;
  else if (mAnimCel == 5)
    mThrowLift -= 3;
  else if (mAnimCel == 6)
    mThrowLift -= 2;
  if (mAnimCel >= CelColumns(IMAGE_BOSS_SKELETON_THROW)) {
    mAnimCel = 0;
    mThrowLift = 0;
    mAnimState = kIdle;
  }
}

bool BossSkeleton::DoHit(Bullet* theBullet, bool isProxBomb) {
  // A hit during the reaction does not restart it, so quick hits cannot hold the boss in it;
  // CanFire is false until it ends.
  if (mAnimState != kHitReaction) {
    // A throw under way is cancelled: its head goes back to wait for the next.
    mAnimState = kHitReaction;
    mAnimCel = mJawCel = 0;
    mThrowLift = 0;
    for (BossBullet& aShot : mBullets)
      if (aShot.mUserInt1 == kHeadHeld) aShot.mUserInt1 = kHeadWaiting;
  }
  // The base class reads the damage from these two fields, so a cannon ball's values are swapped
  // in for one call and the ordinary ones put back after it.
  const float anHPDec = mHPDecPerHit;
  const int32_t aHeartCels = mHeartCelsPerHit;
  if (theBullet != nullptr && theBullet->GetIsCannon()) {
    mHitFlash = 255;
    mHPDecPerHit = float(mWpnHPDec);
    // Spreads 20 over the cannon hits that full health allows, rounding down: 100 health at 5 a
    // hit is 20 hits, so 1 each; 60 health is 12 hits, and 1.67 becomes 1.
    mHeartCelsPerHit = BorlLib::TruncToInt(20.0f / (mMaxHP / float(mWpnHPDec)));
  }
  const bool isDamaged = BossShoot::DoHit(theBullet, isProxBomb);
  mHPDecPerHit = anHPDec;
  mHeartCelsPerHit = aHeartCels;
  return isDamaged;
}

void BossSkeleton::DrawHit(Graphics* g, Image* theImage, int x, int y, int theCel) {
  // The lower of the two alphas is used, so the flash never shows more strongly than a fading
  // boss.
  const int a = int(std::min(mHitFlash, mAlpha));
  if (a <= 0 || mHP <= 0 || theImage == nullptr || gApp == nullptr || !gApp->Is3DAccelerated()) return;
  g->PushState();
  g->SetDrawMode(kDrawAdditive);
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, a));
  if (theCel < 0)
    g->DrawImage(theImage, x, y);
  else
    g->DrawImageCel(theImage, x, y, theCel);
  g->PopState();
}

void BossSkeleton::DrawBossSpecificArt(Graphics* g) {
  if (mHP > 0 && !mDying && !IsPaused())
    for (auto& aSkeleton : mSkeletons) aSkeleton->Draw(g);
  if (mAlpha < 255) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(mAlpha)));
  }
  // mX and mY are the centre. The corner stays in unscaled units, and each offset is added before
  // Scaled is applied.
  const int aLeft = int(mX - float(mWidth / 2) + float(mShakeX));
  const int aTop = int(mY - float(mHeight / 2) + float(mShakeY));
  const bool wasColorized = mAlpha < 255;
  // DrawHit leaves colourising as it found it.
  auto aDraw = [&](Image* theImage, int x, int y, int theCel) {
    if (theImage == nullptr) return;
    if (theCel < 0)
      g->DrawImage(theImage, x, y);
    else
      g->DrawImageCel(theImage, x, y, theCel);
    DrawHit(g, theImage, x, y, theCel);
  };
  // The hit art stands in for body, jaw and throw art together, with the shots on top. Otherwise
  // the shots go between the jaw and the throw art.
  if (mAnimState == kHitReaction) {
    aDraw(IMAGE_BOSS_SKELETON_HIT, Scaled(aLeft), Scaled(aTop), mAnimCel);
    DrawBullets(g);
  } else {
    aDraw(IMAGE_BOSS_SKELETON_BODY, Scaled(aLeft + 38), Scaled(aTop + 78), -1);
    aDraw(IMAGE_BOSS_SKELETON_JAW, Scaled(aLeft + 73), Scaled(aTop + 96), mJawCel);
    DrawBullets(g);
    Image* aHead = IMAGE_BOSS_SKELETON_SHRUNK_HEAD1;
    if (mAnimState == kThrowing && mAnimCel <= 6 && aHead != nullptr) {
      g->PushState();
      // With no lift the head's bottom edge sits at aTop + 94, and a growing lift moves it down
      // the screen; whatever is above aTop + 38 is cut off.
      g->ClipRect(Scaled(aLeft), Scaled(aTop + 38), Scaled(200), Scaled(200));
      g->DrawImage(aHead, Scaled(aLeft + 70),
                   int(float(Scaled(aTop + 94) - aHead->GetHeight()) + mThrowLift));
      g->PopState();
    }
    aDraw(IMAGE_BOSS_SKELETON_THROW, Scaled(aLeft), Scaled(aTop), mAnimCel);
  }
  if (wasColorized) g->SetColorizeImages(false);
}

// The order of the calls is the save format, so reading and writing must change together.
void BossSkeleton::SyncState(DataSync& theSync) {
  BossShoot::SyncState(theSync);
  const bool isReading = theSync.GetReader() != nullptr;
  // The shots are checked once the base class has synced them, before a bad index can reach
  // gHeadImages.
  if (isReading)
    for (const BossBullet& aShot : mBullets)
      if (aShot.mUserInt2 < 0 || aShot.mUserInt2 > 1) throw DataReaderException("Bad saved skeleton shot");
  SyncInRange(theSync, mAnimState, kIdle, kHitReaction, "Bad saved skeleton boss");
  SyncBossInt(theSync, mEmitTimer, "Bad saved skeleton boss");
  SyncInRange(theSync, mAnimCel, 0, 255, "Bad saved skeleton boss");
  SyncBossInt(theSync, mAnimCounter, "Bad saved skeleton boss");
  SyncInRange(theSync, mJawCel, 0, 255, "Bad saved skeleton boss");
  SyncBossFloat(theSync, mThrowLift, "Bad saved skeleton boss");
  if (isReading) {
    mSkeletons.clear();
    const int aCount = ReadSavedCount(theSync);
    // The count is checked before the loop, so a damaged save cannot make it build skeletons
    // without limit.
    if (aCount > kMaxSavedSkeletons) throw DataReaderException("Bad saved skeleton count");
    for (int i = 0; i < aCount; ++i) {
      auto aSkeleton = std::make_unique<Skeleton>();
      aSkeleton->SyncState(theSync);
      mSkeletons.push_back(std::move(aSkeleton));
    }
    mShotTrails.clear();
    const int aTrails = ReadSavedCount(theSync);
    for (int i = 0; i < aTrails; ++i) {
      int32_t anId = 0;
      theSync.SyncLong(anId);
      std::unique_ptr<PIL::System> aSystem(DeserializeParticleSystem(theSync));
      mShotTrails.emplace_back(std::move(aSystem), anId);
    }
    return;
  }
  // Mirrors the reading branch: the skeleton count and skeletons, then the trail count and, for
  // each trail, its id before its particle system.
  WriteSavedCount(theSync, mSkeletons.size());
  for (auto& aSkeleton : mSkeletons) aSkeleton->SyncState(theSync);
  WriteSavedCount(theSync, mShotTrails.size());
  for (auto& [aSystem, anId] : mShotTrails) {
    theSync.SyncLong(anId);
    SerializeParticleSystem(aSystem.get(), theSync);
  }
}

}  // namespace Fayn
