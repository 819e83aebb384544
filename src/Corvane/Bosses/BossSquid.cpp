// The squid's class: construction and start, the rule that holds its fire on a first meeting, the pause
// its first breach starts, its sweat, mouth and blinks, and the order of one update. The shield's art, the
// ink, the drawing and the saved state have files of their own.
#include "Corvane/Bosses/BossSquid.h"

#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/App/UserProfile.h"
#include "Corvane/Board/Board.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Resources/ResourceTable.h"

#include "AELib/CompositionMgr.h"
#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

void SquidAnim::Update() {
  if (mCels.empty()) return;
  if (++mUpdateCount < mCels[size_t(mCurCel)].mDuration) return;
  mUpdateCount = 0;
  mCurCel = (mCurCel + 1) % int32_t(mCels.size());
}

void SquidAnim::Draw(Graphics* g, int x, int y) const {
  if (mImage == nullptr || mCels.empty()) return;
  g->DrawImageCel(mImage, x + int(Scaled(mX)), y + int(Scaled(mY)), mCels[size_t(mCurCel)].mCel);
}

BossSquid::BossSquid(Level* theLevel) : BossShoot(theLevel) {
  mMouthDelay = int32_t(BorlLib::SafeRand() % 50 + 1);
  mBlinkDelay = int32_t(BorlLib::SafeRand() % 150 + 1);
  mShieldRadius = 100;
  mBallRadius = 140;
  mResGroup = "Boss5";
  mResPrefix = "IMAGE_BOSS_SQUID_";
  mBossRadius = 70;
  mDrawHeartsBeforeMisc = false;
}

BossSquid::BossSquid(const BossSquid& o)
    : BossShoot(o),
      mBodyAnim(o.mBodyAnim),
      mLeftLegAnim(o.mLeftLegAnim),
      mRightLegAnim(o.mRightLegAnim),
      mSweat(o.mSweat),
      mInkClouds(o.mInkClouds),
      mShieldBreached(o.mShieldBreached),
      mArmState(o.mArmState),
      mMouthTimer(o.mMouthTimer),
      mMouthDelay(o.mMouthDelay),
      mBlinkDelay(o.mBlinkDelay),
      mBlinkCel(o.mBlinkCel),
      mLeftThrowCel(o.mLeftThrowCel),
      mRightThrowCel(o.mRightThrowCel),
      mSweatTimer(o.mSweatTimer) {
  // The records hung on the quadrants are the definition's: the copy's come with its Init.
  for (ShieldQuadrant& aQuadrant : mShieldQuadrants) aQuadrant = ShieldQuadrant();
}

BossSquid::~BossSquid() {
  FreeGlobs();
  ResourceManager* aResources = gApp != nullptr ? gApp->mResourceManager : nullptr;
  if (mHoldsUnderwater && aResources != nullptr) aResources->DeleteResources("Underwater");
}

// A fresh copy: no ink, no sweat, whole default quadrants; Init makes its art.
Boss* BossSquid::Instantiate() {
  auto* aSquid = new BossSquid(*this);
  aSquid->mLevel = mLevel;
  aSquid->mBullets.clear();
  aSquid->mSweat.clear();
  aSquid->mInkClouds.clear();
  return aSquid;
}

void BossSquid::FreeGlobs() {
  for (BossBullet& aShot : mBullets) {
    delete GlobOf(aShot);
    aShot.mUserPtr = nullptr;
  }
}

int32_t BossSquid::ZoneKills() {
  if (gApp == nullptr || gApp->mProfile == nullptr) return 0;
  const AdvModeVars* aVars = gApp->mProfile->GetAdvModeVars();
  return aVars != nullptr ? aVars->mBossWins[4] : 0;
}

bool BossSquid::IsHeroic() { return gApp != nullptr && gApp->IsHardMode(); }

bool BossSquid::CanFire() { return ZoneKills() >= 1 || mShieldBreached || IsHeroic(); }

void BossSquid::Init(Level* theLevel) {
  mWidth = 185;
  mHeight = 172;
  BossShoot::Init(theLevel);
  ResourceManager* aResources = gApp != nullptr ? gApp->mResourceManager : nullptr;
  if (aResources != nullptr && !LoadResourceGroup(aResources, "Underwater", ExtractUnderwaterResources)) {
    gApp->ShowResourceError(true);
    gApp->Shutdown();
    return;
  }
  mHoldsUnderwater = aResources != nullptr;
  mDeathImage = IMAGE_BOSS_SQUID_BANDAGED;
  LoadShieldArt();
  mInkFrogMgr.reset(gApp != nullptr ? gApp->LoadComposition("pax/ink frog.pax", "_BOSS_SQUID") : nullptr);
  SetUpAnims();
}

void BossSquid::SetUpAnims() {
  mBodyAnim = SquidAnim();
  mBodyAnim.mImage = IMAGE_BOSS_SQUID_BODY;
  mBodyAnim.mX = 42;
  mBodyAnim.mY = 102;
  for (const auto& [aCel, aDuration] : {std::pair{0, 10}, {1, 10}, {2, 16}, {1, 10}, {0, 33}})
    mBodyAnim.AddAnimInfo(aCel, aDuration);
  mLeftLegAnim = SquidAnim();
  mLeftLegAnim.mImage = IMAGE_BOSS_SQUID_LEG_LEFT;
  mLeftLegAnim.mX = 7;
  mLeftLegAnim.mY = 43;
  for (const auto& [aCel, aDuration] :
       {std::pair{0, 6}, {1, 6}, {2, 6}, {3, 16}, {2, 6}, {1, 6}, {0, 6}, {4, 16}})
    mLeftLegAnim.AddAnimInfo(aCel, aDuration);
  mRightLegAnim = SquidAnim();
  mRightLegAnim.mImage = IMAGE_BOSS_SQUID_LEG_RIGHT;
  mRightLegAnim.mX = 102;
  mRightLegAnim.mY = 58;
  for (const auto& [aCel, aDuration] :
       {std::pair{0, 6}, {1, 6}, {2, 6}, {3, 6}, {4, 16}, {3, 6}, {2, 6}, {1, 6}, {5, 6}, {6, 6}, {5, 6}})
    mRightLegAnim.AddAnimInfo(aCel, aDuration);
}

void BossSquid::SetChainsHeld(bool isHeld) {
  if (mLevel != nullptr && mLevel->mBoard != nullptr) mLevel->mBoard->mPlayHeld = isHeld;
}

void BossSquid::AddTaunt(int theId, const wchar_t* theDefault, int theDelay) {
  TauntText aTaunt;
  aTaunt.mText = LocalizedText(theId, theDefault);
  aTaunt.mDelay = theDelay;
  mActiveTaunts.push_back(aTaunt);
}

bool BossSquid::IsBoardPaused() const {
  return mLevel != nullptr && mLevel->mBoard != nullptr && mLevel->mBoard->IsPaused();
}

bool BossSquid::IsBoardInBossIntro() const {
  return mLevel != nullptr && mLevel->mBoard != nullptr && mLevel->mBoard->DoingBossIntro();
}

void BossSquid::StartBreachPause() {
  mShieldBreached = true;
  mArmState = kBreachPause;
  if (mLevel != nullptr) mLevel->FadeInkSpots();
  SetChainsHeld(true);
  // The line on screen stays; the outburst follows it.
  if (mActiveTaunts.size() > 1) mActiveTaunts.resize(1);
  AddTaunt(123, L"MY SHIELD BREACHED! UNTHINKABLE!", 300);
  AddTaunt(124, L"Bah, hit me frog! Next time it shall not be this easy!", 1000);
  mFreezeMovement = true;
  mFreezeShieldRespawn = true;
}

void BossSquid::EndBreachPause() {
  mArmState = kArmsIdle;
  mFreezeMovement = false;
  mFreezeShieldRespawn = false;
  // From now on the shield turns without stopping.
  mShieldPauseTime = 0;
  SetChainsHeld(false);
  for (ShieldQuadrant& aQuadrant : mShieldQuadrants) {
    aQuadrant.mRespawnTimer = 0;
    aQuadrant.mHP = mShieldHP;
  }
}

// A bomb whose blast lies wholly inside the circle the shield meets bombs on (one right by the squid)
// breaks no quadrant, yet it hurts the squid. Only a bomb that broke one is a breach: a pause started by
// any other would hold the chains behind a whole shield that balls may never wear down.
void BossSquid::ProximityBombActivated(float x, float y, int theRadius) {
  mBombBrokeShield = false;
  BossShoot::ProximityBombActivated(x, y, theRadius);
  mBombBrokeShield = false;
}

bool BossSquid::DoHit(Bullet* theBullet, bool isProxBomb) {
  const bool isDamaged = BossShoot::DoHit(theBullet, isProxBomb);
  if (isProxBomb) {
    // Any bomb in reach hurts it; only one that broke a quadrant breached the shield.
    const int32_t aKills = ZoneKills();
    if (mBombBrokeShield && !mShieldBreached && !IsHeroic() && aKills == 0)
      StartBreachPause();
    else if (mBombBrokeShield && aKills > 0)
      mShieldBreached = true;
  } else {
    mSweatTimer = kSweatTime;
    if (isDamaged && mArmState == kBreachPause) EndBreachPause();
  }
  return isDamaged;
}

void BossSquid::Update(float theFrac) {
  BossShoot::Update(theFrac);
  if (mDying || mHP <= 0 || IsBoardInBossIntro()) return;
  mBodyAnim.Update();
  mRightLegAnim.Update();
  mLeftLegAnim.Update();
  UpdateInkSplash();
  UpdateSweat();
  UpdateThrows();
  UpdateInk();
  UpdateFace();
  UpdateShieldArt();
}

void BossSquid::UpdateSweat() {
  if (mSweatTimer > 0) --mSweatTimer;
  if (mUpdateCount % 20 == 0 && mSweatTimer > 128) {
    for (int i = 0; i < 2; ++i) {
      SquidSweat aDrop;
      aDrop.mAngle = BorlLib::DegreesToRadians(float(Rand() % 90 + 45));
      const float s = BorlLib::FloatRange(2.5f, 3.0f);
      aDrop.mVX = std::cos(aDrop.mAngle) * s;
      aDrop.mVY = -std::sin(aDrop.mAngle) * s;
      aDrop.mX = mX - 30 + 20 * aDrop.mVX;
      aDrop.mY = mY - 70;
      mSweat.push_back(aDrop);
    }
  }
  const int aCels = IMAGE_BOSS_SQUID_SQUIRT != nullptr ? IMAGE_BOSS_SQUID_SQUIRT->mColumns : 0;
  const bool isCelStep = mUpdateCount % 6 == 0;
  for (size_t i = 0; i < mSweat.size(); ++i) {
    SquidSweat& aDrop = mSweat[i];
    aDrop.mX += aDrop.mVX;
    aDrop.mY += aDrop.mVY;
    if (isCelStep && ++aDrop.mCel >= aCels) {
      mSweat.erase(mSweat.begin() + std::ptrdiff_t(i));
      --i;
    }
  }
}

void BossSquid::UpdateFace() {
  if (mMouthTimer > 0) {
    if (--mMouthTimer == 0) mMouthDelay = Rand() % 400 + 400;
  } else if (mMouthDelay > 0 && mUpdateCount % mMouthDelay == 0) {
    mMouthTimer = Rand() % 50 + 20;
  }
  if (mBlinkCel < 0) {
    if (mBlinkDelay > 0 && mUpdateCount % mBlinkDelay == 0) {
      mBlinkCel = 0;
      mBlinkDelay = Rand() % 200 + 300;
    }
  } else if (mUpdateCount % 15 == 0) {
    const int aCels = IMAGE_BOSS_SQUID_EYES != nullptr ? IMAGE_BOSS_SQUID_EYES->mColumns : 0;
    if (++mBlinkCel >= aCels) mBlinkCel = -1;
  }
}

}  // namespace Fayn
