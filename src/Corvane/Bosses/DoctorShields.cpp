// The doctor's shields: wall 0 a circle and wall 1 a triangle around the boss, each dropped by its tiki.
// A standing shield turns away every ball that comes near the boss, with a zap and a taunt; a shield that
// comes back brings a taunt and the tiki sound. Shields and tikis are drawn from compositions.
#include "Corvane/Bosses/BossDoctor.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"

#include "AELib/Composition.h"
#include "AELib/CompositionMgr.h"
#include "AELib/CumulativeTransform.h"
#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Particles/PIEffect.h"

namespace Fayn {

namespace {

// Keeps the shields' effects and says when each is shown. CollidesWithWall turns a ball away and
// adds a zap to mShieldZaps. TikiHit rewinds an explosion and raises its flag,
// UpdateTikiExplosions advances it and drops the flag at the end, and DrawWalls draws shields,
// explosions and zaps from that state. ResetWallAndTikis raises a wall again together with its
// tiki. Art may fail to load, so the pointers can be null and are tested before use.
std::unique_ptr<PIEffect> RewoundEffect(const char* theName) {
  std::unique_ptr<PIEffect> anEffect(gApp != nullptr ? gApp->GetPIEffect(theName, true) : nullptr);
  if (anEffect != nullptr) anEffect->ResetAnim();
  return anEffect;
}

// An explosion placed over its tiki, advanced, and done once past its last frame.
void AdvanceExplosion(PIEffect* theEffect, bool* isPlaying, float x, float y) {
  if (!*isPlaying) return;
  if (theEffect == nullptr) {
    *isPlaying = false;
    return;
  }
  // Built anew from the identity each time, as scale and translation would otherwise pile up from
  // update to update.
  theEffect->mDrawTransform = FaynTransform2D();
  if (GameUsesHighResArt()) theEffect->mDrawTransform.Scale(2.0f, 2.0f);
  theEffect->mDrawTransform.Translate(float(int(x)), float(int(y)));
  theEffect->Update();
  // The last frame itself still plays; only a frame number beyond it ends the explosion.
  if (theEffect->mFrameNum > float(theEffect->mLastFrameNum)) *isPlaying = false;
}

}  // namespace

void BossDoctor::LoadShieldArt() {
  mShieldComps = LoadLoopingCompositions("pax/BossDoctorShields.pax");
  mTikiComps = LoadTikiPictures();
  mTriangleExplosion = RewoundEffect("TriangleExplosionLINE");
  mCircleExplosion = RewoundEffect("CircleExplosionLINE");
}

bool BossDoctor::CollidesWithWall(Bullet* theBullet) {
  // A shield that is fading still blocks while its alpha is above 0, and one standing wall is
  // enough.
  const bool isAnyStanding = std::any_of(mWalls.begin(), mWalls.end(),
                                         [](const BossWall& w) { return w.mState >= 0 && w.mAlpha > 0; });
  if (!isAnyStanding || mIntroPhase != 0) return false;
  const float dx = theBullet->GetX() - mX;
  const float dy = theBullet->GetY() - mY;
  // Compared as squares, which saves a square root. A ball exactly at the reach doesn't count as a
  // hit.
  const float aReach = float(theBullet->GetRadius()) + kShieldReach;
  if (dx * dx + dy * dy >= aReach * aReach) return false;
  // Each hit plays its own copy, so several zaps can be at different frames.
  std::unique_ptr<PIEffect> aZap(
      PIEFFECT_NONRESIZE_SHIELD_ZAP != nullptr ? PIEFFECT_NONRESIZE_SHIELD_ZAP->Duplicate() : nullptr);
  if (aZap != nullptr) {
    // At low resolution the offset is doubled because DrawWalls draws the zap at half size: a dx
    // of 30 goes in as 60 and shows as 30.
    aZap->mEmitterTransform.Translate(GameUsesHighResArt() ? Scaled(dx) : Scaled(2 * dx), 0);
    SetFXNumScale(aZap.get(), gApp != nullptr && gApp->Is3DAccelerated() ? 1.0f : 0.5f);
    mShieldZaps.push_back(std::move(aZap));
  }
  if (gApp != nullptr) gApp->PlaySample(SOUND_BOSS2_SHIELD_HIT, 5);
  // The old taunts are dropped first, so a run of hits keeps one taunt on show and doesn't queue
  // many.
  mActiveTaunts.clear();
  TauntText aTaunt;
  aTaunt.mText = LocalizedText(115, L"As long as my shield stands, you shall fail!");
  aTaunt.mDelay = 500;
  mActiveTaunts.push_back(aTaunt);
  return true;
}

void BossDoctor::ResetWallAndTikis(int theIndex) {
  // A beaten boss gets neither shield nor sound.
  if (mHP <= 0) return;
  const FaynString aText = LocalizedText(112, L"Tikis return! Protect me!");
  if (theIndex >= 0 && size_t(theIndex) < mWalls.size()) mWalls[size_t(theIndex)].mState = 1;
  // Wall and tiki are paired by index, which holds only when there are equally many of both. The
  // wall above comes back even if they differ.
  if (mWalls.size() == mTikis.size() && theIndex >= 0 && size_t(theIndex) < mTikis.size()) {
    mTikis[size_t(theIndex)].mHit = false;
    mTikis[size_t(theIndex)].mAlphaDir = 1;
    // At full health (a fixed 100) the shields come back unannounced.
    const bool isRepeat =
        !mActiveTaunts.empty() && BorlLib::StrEquals(mActiveTaunts.back().mText, aText, true);
    if (mHP > 0 && mIntroPhase == 0 && mHP < 100 && !isRepeat) {
      mActiveTaunts.clear();
      TauntText aTaunt;
      aTaunt.mText = aText;
      aTaunt.mDelay = 500;
      mActiveTaunts.push_back(aTaunt);
    }
  }
  // Played for each return, including those at full health that bring no taunt.
  if (gApp != nullptr) gApp->PlaySample(SOUND_TIKI_APPEAR, 50);
}

void BossDoctor::TikiHit(int theIndex) {
  // The left tiki belongs to the circle. An index out of range falls through to the triangle.
  const bool isLeft = theIndex >= 0 && size_t(theIndex) < mTikis.size() && mTikis[size_t(theIndex)].mIsLeft;
  if (isLeft) {
    mCircleTikiFX = true;
    // Rewinding lets a second hit start the explosion from its first frame even if the last one is
    // still playing.
    if (mCircleExplosion != nullptr) mCircleExplosion->ResetAnim();
  } else {
    mTriangleTikiFX = true;
    if (mTriangleExplosion != nullptr) mTriangleExplosion->ResetAnim();
  }
}

void BossDoctor::UpdateTikiExplosions() {
  const float x = Scaled(mX);
  const float y = Scaled(mY);
  AdvanceExplosion(mCircleExplosion.get(), &mCircleTikiFX, x + DownScaled(22.0f), y + DownScaled(105.0f));
  AdvanceExplosion(mTriangleExplosion.get(), &mTriangleTikiFX, x + DownScaled(30.0f), y + DownScaled(210.0f));
}

void BossDoctor::DrawWalls(Graphics* g) {
  const float aXOff = DownScaled(-225.0f);
  for (size_t i = 0; i < mWalls.size(); ++i) {
    const BossWall& aWall = mWalls[i];
    if (aWall.mAlpha <= 0 || mShieldComps == nullptr) continue;
    AELib::Composition* aComposition =
        mShieldComps->GetComposition(i == 1 ? "TriangleShieldAnim" : "CircleShieldAnim");
    if (aComposition == nullptr) continue;
    const float aYOff = DownScaled(i == 0 ? -50.0f : 0.0f);
    AELib::CumulativeTransform aTransform;
    // Once the boss itself fades, its alpha replaces the wall's. A wall at 51 is drawn at 0.2
    // while the boss is opaque, but at 0.5 when mAlpha is 127.5.
    aTransform.mOpacity = mAlpha <= 254 ? mAlpha / 255.0f : float(aWall.mAlpha) / 255.0f;
    aTransform.Translate(float(int(Scaled(mX) - DownScaled(float(aComposition->mWidth / 2)) + aXOff)),
                         float(int(Scaled(mY) + DownScaled(float(mHeight / 2)) + aYOff)));
    aComposition->Draw(g, &aTransform, -1, DownScaled(1.0f));
  }
  // Explosions are drawn only with 3D acceleration, though UpdateTikiExplosions advances them and
  // clears their flags either way.
  if (gApp != nullptr && gApp->Is3DAccelerated()) {
    if (mCircleTikiFX && mCircleExplosion != nullptr) mCircleExplosion->Draw(g);
    if (mTriangleTikiFX && mTriangleExplosion != nullptr) mTriangleExplosion->Draw(g);
  }
  const bool isTriangleDown = mWalls.size() < 2 || mWalls[1].mAlpha <= 0;
  for (auto& aZap : mShieldZaps) {
    aZap->mDrawTransform = FaynTransform2D();
    // Matches the doubled offset stored by CollidesWithWall; the two must change together.
    if (!GameUsesHighResArt()) aZap->mDrawTransform.Scale(0.5f, 0.5f);
    // With the triangle down or absent the +30 and -30 cancel, so the zap sits 30 higher than with
    // it standing.
    aZap->mDrawTransform.Translate(
        Scaled(mX), Scaled(mY) + Scaled(float(mHeight / 2) + 30.0f + (isTriangleDown ? -30.0f : 0.0f)));
    aZap->Draw(g);
  }
}

}  // namespace Fayn
