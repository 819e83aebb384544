// The shooting boss's life: construction, start, hits and drawing. Its moves, shots, shield, tunables
// and saved state have files of their own.
#include "Corvane/Bosses/BossShoot.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <cmath>

namespace Fayn {

// Prepares the shooting boss for its fight, turns lost health into a fiercer boss, and layers its
// drawing. Init chooses a starting place and ends in ReInit, which arms the timers and fills in
// speeds left at zero. DoHit compares health before and after the base class's hit, and whole
// points lost feed the enrage counters, the shorter waits and the retaliation. Draw and DrawMisc
// share one clipping band while the boss teleports, and subclasses supply their own art through
// DrawBossSpecificArt.
BossShoot::BossShoot(Level* theLevel) : Boss(theLevel) {
  mWidth = 146;
  mHeight = 124;
  mBossRadius = 24;
  mBullets.reserve(kMaxVolleyShots);
}

// Without an application an 800 by 600 layout stands in, which puts the centre at 400, 300.
int BossShoot::LayoutWidth() { return gApp != nullptr ? gApp->ScreenScaleNum(gApp->mWidth) : 800; }
int BossShoot::LayoutHeight() { return gApp != nullptr ? gApp->ScreenScaleNum(gApp->mHeight) : 600; }

bool BossShoot::IsFullyShown() const { return BorlLib::_geq(mAlpha, 255.0f); }

// A boss without a level has no curves to wait for and counts as ready.
bool BossShoot::CurvesReady() const { return mLevel == nullptr || mLevel->AllCurvesAtRolloutPoint(); }

Gun* BossShoot::Frog() const { return mLevel != nullptr ? mLevel->mGun : nullptr; }

// Without a frog the shots aim at the frog's usual place.
float BossShoot::FrogCenterX() const {
  const Gun* aFrog = Frog();
  return aFrog != nullptr ? float(aFrog->GetCenterX()) : float(LayoutWidth() / 2);
}

float BossShoot::FrogCenterY() const {
  const Gun* aFrog = Frog();
  return aFrog != nullptr ? float(aFrog->GetCenterY()) : float(LayoutHeight() / 2);
}

void BossShoot::Init(Level* theLevel) {
  Boss::Init(theLevel);
  // The first case that applies wins: a move mode, then warp points, then a vertical path, then a
  // horizontal one.
  if (mMoveMode != 0) {
    mX = mDestX = mPendingDestX = float(LayoutWidth() / 2);
  } else if (!mWarpPoints.empty()) {
    WarpToPoint(false);
    mHoverTimer = BorlLib::IntRange(mMinHover, mMaxHover);
  } else if (mStartY > 0) {
    // The middle of the path: 100 to 400 gives 250. The 64-bit arithmetic keeps extreme level
    // values from overflowing in the subtraction.
    mY = float(int64_t(mStartY) + (int64_t(mEndY) - mStartY) / 2);
    CalcDestY(100);
  } else {
    mX = float(int64_t(mStartX) + (int64_t(mEndX) - mStartX) / 2);
    CalcDestX(100);
  }
  for (ShieldQuadrant& aQuadrant : mShieldQuadrants) aQuadrant.mHP = mShieldHP;
  ReInit();
}

void BossShoot::ReInit() {
  Boss::ReInit();
  if (mColorVampire) {
    mVampColor = Rand() % 4;
    mVampColorTimer = BorlLib::IntRange(mVampColorChangeMin, mVampColorChangeMax);
  }
  // The heart cels that one healing ball gives back. With 100 health and 10 per ball it is 20 / 10
  // = 2; with 4 per ball it is 0.8, cut to 0, so health returns but no heart changes.
  if (mVampHealthInc > 0) mVampHeartCels = BorlLib::TruncToInt(20.0f / (mMaxHP / float(mVampHealthInc)));
  if (mStrafe) mFireTimer = BorlLib::IntRange(mMinFire, mMaxFire);
  // Keeps the direction the boss was moving in and takes only the size of the speed from
  // mMoveSpeed; standing still counts as positive.
  mMoveVelocity = mMoveVelocity < 0 ? -mMoveSpeed : mMoveSpeed;
  // Zero means no separate retaliation speed was given, so the ordinary shot speeds serve.
  if (mRetalSpeedMin == 0) mRetalSpeedMin = mMinBullet;
  if (mRetalSpeedMax == 0) mRetalSpeedMax = mMaxBullet;
  mShieldPauseTimer = mShieldPauseTime;
  if (mTeleportMinTime != 0 && mTeleportMaxTime != 0)
    mTeleportTimer = BorlLib::IntRange(mTeleportMinTime, mTeleportMaxTime);
}

void BossShoot::FrogInitialized(Gun* theGun) {
  Boss::FrogInitialized(theGun);
  // Destination and pending destination move along with mX, so the boss is not left heading for an
  // old place.
  if (mMoveMode != 0) mX = mDestX = mPendingDestX = float(LayoutWidth() / 2);
}

void BossShoot::SetDestX(float x) {
  mPendingDestX = x;
  // A running delay is not restarted. A call with 300 followed by one with 500 during the delay
  // leaves 500 pending, on the first call's clock.
  if (mMoveDelayTimer <= 0) mMoveDelayTimer = mMoveDelay;
}

bool BossShoot::DoHit(Bullet* theBullet, bool isProxBomb) {
  const int anOldHP = BorlLib::TruncToInt(mHP);
  Boss::DoHit(theBullet, isProxBomb);
  // Counts whole points only: 100 down to 90 gives 10. A hit that takes less than a point, or
  // none, ends here without enraging the boss or changing its timings.
  const int aDamage = BorlLib::TruncToInt(float(anOldHP) - mHP);
  if (aDamage <= 0) return false;
  // Wrapping rather than overflowing here and below: the values come from the level file and saved games.
  mEnrageDamage = WrappedSum(mEnrageDamage, aDamage);
  if (CanRetaliate()) mRetalEnrageDamage = WrappedSum(mRetalEnrageDamage, aDamage);
  if (mEnrageAmt > 0 && mEnrageDamage >= mEnrageAmt) {
    // Reset rather than reduced: with a limit of 30, a total of 45 adds one shot and the 15 left
    // over are dropped.
    mEnrageDamage = 0;
    mMaxBullets = WrappedSum(mMaxBullets, 1);
  }
  if (mRetalEnrageAmt > 0 && mRetalEnrageDamage >= mRetalEnrageAmt) {
    mRetalEnrageDamage = 0;
    mRetaliation = WrappedSum(mRetaliation, 1);
  }
  if (mColorVampire) PickVampColor(true);
  if (mEndHoverOnHit) EndHoverOnHit();
  mMinHover = WrappedDifference(mMinHover, mDecMinHover);
  mMaxHover = WrappedDifference(mMaxHover, mDecMaxHover);
  mMinFire = WrappedDifference(mMinFire, mDecMinFire);
  mMaxFire = WrappedDifference(mMaxFire, mDecMaxFire);
  // Comes after the counter above, so the hit that raises mRetaliation from 0 to 1 is already
  // answered.
  if (mRetaliation > 0 && CanRetaliate() && !IsStunned()) Retaliate();
  return true;
}

void BossShoot::DeleteAllBullets() {
  for (size_t i = 0; i < mBullets.size(); ++i) {
    // Subclasses hang their own data on a shot's mUserPtr, so this hook must run while the shot
    // still exists. Clearing the list only after the loop also keeps every index passed to
    // BulletErased valid.
    BossBulletDestroyed(&mBullets[i]);
    BulletErased(int(i));
  }
  mBullets.clear();
}

void BossShoot::DisableShields() {
  for (ShieldQuadrant& aQuadrant : mShieldQuadrants) {
    // Health is refilled at once, so a quadrant comes back whole when UpdateShield has counted its
    // timer down.
    aQuadrant.mRespawnTimer = mShieldRespawnTime;
    aQuadrant.mHP = mShieldHP;
  }
}

namespace {

// The band a teleporting boss is drawn in: wiped away from the bottom up, drawn back from the top down.
int TeleportBandHeight(const BossShoot& theBoss) {
  const float aHeight = float(Scaled(theBoss.mHeight));
  // With a height of 200 and a fade of 0.25, a negative state shows 150 and a positive one 50.
  const float aShown = theBoss.mTeleportState < 0 ? 1.0f - theBoss.mTeleportFade : theBoss.mTeleportFade;
  return int(aHeight * aShown);
}

}  // namespace

void BossShoot::Draw(Graphics* g) {
  Boss::Draw(g);
  const bool isTeleporting = mTeleportState != 0;
  if (isTeleporting) {
    g->PushState();
    const int w = Scaled(mWidth + 200);
    // The clip is 100 wider than the boss on either side, so art that sticks out is not cut off
    // there. Its top stays put and only the height changes.
    g->ClipRect(int(Scaled(mX) - float(w) / 2), int(Scaled(mY) - float(Scaled(mHeight + 10)) / 2), w,
                TeleportBandHeight(*this));
  }
  // The hearts are drawn once per frame, at one of three depths; mDrawHeartsUnderArt overrides
  // mDrawHeartsBeforeMisc.
  if (mDrawHeartsUnderArt) DrawHearts(g);
  DrawBossSpecificArt(g);
  // The flash every 10 updates through the last 100 before a warp.
  if (!mStrafe && mHoverTimer > 0 && mHoverTimer <= 100 && mWarpPoints.size() >= 2 &&
      (mHoverTimer / 10) % 2 == 0) {
    g->SetDrawMode(kDrawAdditive);
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, 128));
    // Draws the same art a second time as a half-strength glow, so an override that advanced an
    // animation while drawing would run too fast here. The draw mode and colorizing are put back
    // by hand because no state is pushed outside a teleport.
    DrawBossSpecificArt(g);
    g->SetColorizeImages(false);
    g->SetDrawMode(kDrawNormal);
  }
  if (mHitEffectPlaying && mShowExplosions && mHitExplosion != nullptr) {
    FaynTransform2D& aTransform = mHitExplosion->mDrawTransform;
    aTransform = FaynTransform2D();
    if (!GameUsesHighResArt()) aTransform.Scale(0.5f, 0.5f);
    aTransform.Translate(float(Scaled(9)) + Scaled(mX), Scaled(mY) + float(Scaled(mHitFXYOffset)));
    mHitExplosion->Draw(g);
  }
  // Ends the band before the remaining hearts and DrawMisc, which stay whole during a teleport
  // except for the shield.
  if (isTeleporting) g->PopState();
  if (mDrawHeartsBeforeMisc && !mDrawHeartsUnderArt) DrawHearts(g);
  DrawMisc(g);
  if (!mDrawHeartsBeforeMisc && !mDrawHeartsUnderArt) DrawHearts(g);
}

void BossShoot::DrawMisc(Graphics* g) {
  if (mBerserkDrawing) DrawBerserk(g);
  const bool isTeleporting = mTeleportState != 0;
  if (isTeleporting) {
    g->PushState();
    // Draw has already dropped its own clip, so the shield sets the band again to vanish along
    // with the body.
    g->ClipRect(int(Scaled(mX) - float(mWidth / 2)), int(Scaled(mY) - float(mHeight / 2)), Scaled(mWidth),
                TeleportBandHeight(*this));
  }
  if (mUseShield) DrawShield(g);
  if (isTeleporting) g->PopState();
  Boss::DrawMisc(g);
}

void BossShoot::DrawBossSpecificArt(Graphics* g) {
  if (mHP <= 0 || mDying) return;
  constexpr int kPoints = 30;
  const float r = float(Scaled(24));
  TPoint<int> aDisc[kPoints];
  g->SetColor(White(255));
  for (const BossBullet& aShot : mBullets) {
    // A shot still waiting for its turn in the volley is not drawn.
    if (aShot.mFireDelay > 0) continue;
    const float cx = Scaled(aShot.mX);
    const float cy = Scaled(aShot.mY);
    for (int i = 0; i < kPoints; ++i) {
      // Thirty points 12 degrees apart, close enough to a circle at this radius.
      const float a = float(i) * 2.0f * BorlLib::JL_PI / float(kPoints);
      aDisc[i] = TPoint<int>(int(cx + r * std::cos(a)), int(cy + r * std::sin(a)));
    }
    g->PolyFill(aDisc, kPoints, true);
  }
}

}  // namespace Fayn
