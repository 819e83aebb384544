/*
 * Runs a dancer who crosses the screen from the left and may carry a coconut to drop. Setup()
 * prepares her, Update() moves her by the distance its caller gives, Fire() turns the carried
 * coconut into a falling one with its own position, and Disable() starts her death. The flags
 * mHasCoconut, mFired, mCoconutGone and mDisabled, together with mDeathAnim, decide what still
 * moves, collides and is drawn. CanRemove() reports when neither she nor her coconut is needed on
 * screen, and SyncState() saves or restores all of this, the trail included.
 */
#include "Corvane/Effects/HulaDancer.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/BossSyncChecks.h"
#include "Corvane/Effects/ParticleRecipe.h"
#include "Corvane/LevelRuntime/EffectState.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Emitter.h"
#include "PIL/ParticleType.h"
#include "PIL/System.h"

#include <algorithm>

namespace Fayn {

namespace {

// Without an app, sizes stay unscaled and the screen counts as 800 by 600.
int ScreenScaled(int n) { return gApp != nullptr ? gApp->ScreenScaleNum(n) : n; }
int ScaledScreenWidth() { return ScreenScaled(gApp != nullptr ? gApp->mWidth : 800); }
int ScaledScreenHeight() { return ScreenScaled(gApp != nullptr ? gApp->mHeight : 600); }
bool IsBoardPaused() {
  return gApp != nullptr && gApp->GetBoard() != nullptr && gApp->GetBoard()->IsPaused();
}

// The coconut's green and yellow trail: soft dots that stretch as they live and follow the coconut.
PIL::System* NewCoconutTrail() {
  // The system is handed to the caller, who owns it; Setup() and SyncState() hold it in smart
  // pointers.
  auto* aSystem = new PIL::System(100, 50);
  aSystem->mDrawScale = ParticleArtScale();
  aSystem->WaitForEmitters(true);
  auto* anEmitter = new PIL::Emitter();
  anEmitter->SetEmitterType(PIL::Emitter::kEllipse);
  // The ring is about the coconut; its points would otherwise be screen positions, about the corner.
  anEmitter->mRelativeEmission = true;
  anEmitter->mPreRollUpdates = 200;
  // The rectangle reaches 100 beyond each screen edge, since the extra 200 also makes up for the
  // start at -100.
  anEmitter->mKillRect = TRect<int>(-100, -100, ScaledScreenWidth() + 200, ScaledScreenHeight() + 200);
  // A steady stream rather than puffs at intervals.
  anEmitter->mContinuousSpawn = true;
  const EmitterScaleRow kScale[] = {{.mFrame = 0,
                                     .mLife = 1,
                                     .mNumber = 1,
                                     .mSizeX = 1.27f,
                                     .mSizeY = 0.9f,
                                     .mVelocity = 1,
                                     .mWeight = 0.48f,
                                     .mSpin = 1,
                                     .mZoom = 1.66f}};
  AddEmitterScaleRows(anEmitter, kScale);
  const EmitterSettingsRow kSettings[] = {{.mFrame = 0, .mVisibility = 0.51f, .mWidth = 10, .mHeight = 12}};
  AddEmitterSettingsRows(anEmitter, kSettings);

  PIL::ParticleType* aType = NewParticleType(IMAGE_PARTICLE_FUZZY_CIRCLE, "IMAGE_PARTICLE_FUZZY_CIRCLE");
  // The life rows below change mSizeY while mSize stays 1, so width and height must not be tied
  // together.
  aType->mKeepAspect = false;
  aType->mFollowFactor = 1;
  const ColorKeyRow kColors[] = {{0, Color(16, 255, 0)}, {0.5f, Color(255, 233, 0)}, {1, Color(0, 255, 42)}};
  AddColorKeyRows(aType->mColorKeys, kColors);
  const ParticleSettingsRow kParticles[] = {
      {.mFrame = 0, .mSizeX = 13, .mSizeY = 13, .mVelocity = 5, .mWeight = 0, .mNumber = 40, .mLife = 10}};
  AddParticleSettingsRows(aType, kParticles);
  const ParticleVarianceRow kVariance[] = {
      {.mFrame = 0, .mLife = 5, .mNumber = 2, .mSizeX = 3, .mSizeY = 3, .mVelocity = 5}};
  AddParticleVarianceRows(aType, kVariance);
  // The height factor grows from 0.2 to 1.9 at three quarters of a dot's life, then shrinks to 0
  // at its end.
  const LifeFractionRow kLife[] = {{.mFraction = 0, .mSize = 1, .mSizeY = 0.2f},
                                   {.mFraction = 0.75f, .mSize = 1, .mSizeY = 1.9f},
                                   {.mFraction = 1, .mSize = 1, .mSizeY = 0}};
  AddLifeFractionRows(aType, kLife);
  anEmitter->AddParticleType(aType);
  aSystem->AddEmitter(anEmitter);
  return aSystem;
}

}  // namespace

HulaDancer::HulaDancer() = default;
HulaDancer::~HulaDancer() = default;

void HulaDancer::RebuildHitRect() {
  const int aWidth = mImage != nullptr ? mImage->GetCelWidth() : 0;
  const int aHeight = mImage != nullptr ? mImage->GetCelHeight() : 0;
  // Five pixels are taken off each side, so a scaled cel of 60 by 100 gives a box of 50 by 90 and
  // a mere brush with the picture's border does not count.
  mHitRect = TRect<int>(int(mX) + 5, int(mY) + 5, ScreenScaled(aWidth) - 10, ScreenScaled(aHeight) - 10);
}

void HulaDancer::Setup(bool hasCoconut, float y, float theFallSpeed) {
  mHasCoconut = hasCoconut;
  // Cels 0 to 2 show her without the coconut, those from 3 on with it; Update() and Fire() keep to
  // the same split.
  if (hasCoconut) mCel = 3;
  mY = y;
  mCoconutVY = theFallSpeed;
  mImage = IMAGE_BOSS_STONEHEAD_HULA_GIRL;
  // Needs mImage and mY set before it. The box's x follows in Update(), which renews it after each
  // move.
  RebuildHitRect();
  // She starts one cel width left of the screen, out of sight.
  mX = -float(mImage != nullptr ? mImage->GetCelWidth() : 0);
  mTrail.reset(NewCoconutTrail());
}

// A negative frame plays "Main" from its label, any other starts at that frame. The animation is a
// copy, so dancers do not share a playing position; without a source mDeathAnim stays null and no
// death is shown.
void HulaDancer::StartDeathAnim(int theFrame) {
  const TavrinAnim* aSource = TAVRINANIM_NONRESIZE_HULAGIRLDEATH;
  mDeathAnim.reset(aSource != nullptr ? aSource->Duplicate() : nullptr);
  if (mDeathAnim == nullptr) return;
  mDeathAnim->ResetAnim();
  if (theFrame < 0)
    mDeathAnim->Play("Main");
  else
    mDeathAnim->Play(theFrame);
}

void HulaDancer::Update(float theDX) {
  // From a full 255 the fade takes 128 updates to reach 0 or less, at which point CanRemove() lets
  // her go.
  if (mDisabled) mAlpha -= 2;
  ++mUpdateCount;
  // The coconut falls straight down: its x stays where Fire() put it while she moves on.
  if (mFired && !mCoconutGone && !mDisabled) mCoconutY += mCoconutVY;
  if (mTrail != nullptr) {
    mTrail->Update();
    // The two offsets agree at the moment of the drop: Fire() puts the coconut at mX + 40 and mY,
    // so adding 10 gives the same mX + 50 and mY + 10 and the trail does not jump.
    if (mFired)
      mTrail->SetPos(mCoconutX + 10, mCoconutY + 10);
    else
      mTrail->SetPos(mX + 50, mY + 10);
  }
  if (mUpdateCount % 5 == 0) {
    // With six columns a carrying dancer cycles through 3, 4, 5 and back to 3, one cel every five
    // updates.
    const int aColumns = mImage != nullptr ? std::max(mImage->mColumns, 1) : 6;
    if (mHasCoconut) {
      if (++mCel >= aColumns) mCel = 3;
    } else {
      mCel = (mCel + 1) % 3;
    }
  }
  if (mDeathAnim != nullptr) {
    // Starts from the identity each time, or the translations would add up from update to update.
    mDeathAnim->mTransform = FaynTransform2D();
    mDeathAnim->mTransform.Translate(Scaled(mX), Scaled(mY));
    mDeathAnim->Update();
    if (!mDeathAnim->IsActive()) {
      mDeathAnim.reset();
      // Puts her far past the right edge, so that CanRemove() sees her as gone while a coconut
      // already dropped can finish its fall.
      mX = 9999999;
    }
  }
  mX += theDX;
  mHitRect.mX = int(mX);
}

void HulaDancer::Fire() {
  // One drop per coconut, and none once her death animation is playing.
  if (mFired || !mHasCoconut || mCoconutGone || mDeathAnim != nullptr) return;
  if (gApp != nullptr) gApp->PlaySample(SOUND_BOSS_STONE_COCONUT_DROP, 5);
  mHasCoconut = false;
  // Moves to the matching cel without the coconut, such as 4 to 1, so that her dance keeps its
  // step.
  mCel -= 3;
  mFired = true;
  mCoconutX = mX + 40;
  mCoconutY = mY;
}

bool HulaDancer::Collided(const TRect<int>& theRect) const {
  // A dancer who is fading or playing her death no longer collides.
  return !mDisabled && mDeathAnim == nullptr && mHitRect.Intersects(theRect);
}

bool HulaDancer::ProjectileCollided(const TRect<int>& theRect) {
  // Only a dropped coconut can hit; one still carried is part of the dancer.
  if (!mFired || mCoconutGone) return false;
  Image* aCoconut = IMAGE_BOSS_STONEHEAD_COCONUT;
  const int aWidth = ScreenScaled(aCoconut != nullptr ? aCoconut->GetWidth() : 0);
  const int aHeight = ScreenScaled(aCoconut != nullptr ? aCoconut->GetHeight() : 0);
  if (!TRect<int>(int(mCoconutX), int(mCoconutY), aWidth, aHeight).Intersects(theRect)) return false;
  // A hit ends the emission of new dots, but mCoconutGone is not set here, so the coconut goes on
  // falling and being tested until that flag is set.
  if (mTrail != nullptr) mTrail->ForceStopEmitting(true);
  return true;
}

bool HulaDancer::CanRemove() const {
  if (mDeathAnim != nullptr) return false;
  if (mAlpha <= 0) return true;
  const bool isPastRight = mX > float(ScaledScreenWidth() + 80);
  // With no coconut left to wait for, her own place decides. Otherwise the coconut must also be
  // below the screen: at 800 by 600 that means x past 880 and the coconut's y past 700.
  if ((!mHasCoconut && !mFired) || mCoconutGone) return isPastRight;
  return isPastRight && mCoconutY > float(ScaledScreenHeight() + 100);
}

void HulaDancer::Disable() {
  // A second call would restart the animation from its beginning.
  if (mDeathAnim != nullptr) return;
  StartDeathAnim(-1);
  // mDisabled also halts the coconut in Update() and fades everything, so it is left off after a
  // drop and the coconut keeps falling while she dies.
  if (!mFired) mDisabled = true;
}

void HulaDancer::Draw(Graphics* g) {
  if (mAlpha <= 0) return;
  // The tint stays on for the dancer and the coconut, so both fade together; the trail gets the
  // same share through mOpacityFactor.
  if (mAlpha != 255) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(mAlpha)));
  }
  if (mDeathAnim == nullptr) {
    if (mImage != nullptr) g->DrawImageCel(mImage, int(Scaled(mX)), int(Scaled(mY)), mCel);
  } else {
    mDeathAnim->Draw(g);
  }
  if (mFired && !mCoconutGone && !IsBoardPaused()) {
    if (Image* aCoconut = IMAGE_BOSS_STONEHEAD_COCONUT; aCoconut != nullptr) {
      // With 3D drawing the coconut keeps its fractional position; otherwise it is cut to whole
      // pixels.
      if (g->Is3D())
        g->DrawImageF(aCoconut, Scaled(mCoconutX), Scaled(mCoconutY));
      else
        g->DrawImage(aCoconut, int(Scaled(mCoconutX)), int(Scaled(mCoconutY)));
    }
  }
  if (mTrail != nullptr && !IsBoardPaused()) {
    mTrail->mOpacityFactor = mAlpha / 255.0f;
    mTrail->Draw(g, false, 0, 0);
  }
  g->SetColorizeImages(false);
}

// A saved cel outside her sheet or a frame past her death animation is refused.
void HulaDancer::SyncState(DataSync& theSync) {
  // Having a reader means loading. The order of the calls below is the layout of the record and
  // has to match in both directions.
  const bool isReading = theSync.GetReader() != nullptr;
  theSync.SyncBool(mDisabled);
  SyncBossFloats(theSync, {&mAlpha, &mX, &mY, &mCoconutX, &mCoconutY, &mCoconutVY}, "Bad saved dancer");
  theSync.SyncBool(mFired);
  theSync.SyncBool(mHasCoconut);
  theSync.SyncBool(mCoconutGone);
  theSync.SyncLong(mCel);
  SyncBossCount(theSync, mUpdateCount, "Bad saved dancer");
  if (isReading) {
    mImage = IMAGE_BOSS_STONEHEAD_HULA_GIRL;
    const int aCels = mImage != nullptr ? mImage->GetCelCount() : 6;
    if (mCel < 0 || mCel >= aCels) throw DataReaderException("Bad saved dancer cel");
    // The box is not saved; it is rebuilt from the position and picture, which therefore have to
    // be in place by now.
    RebuildHitRect();
  }
  if (isReading) {
    mTrail.reset(DeserializeParticleSystem(theSync));
  } else if (mTrail != nullptr) {
    SerializeParticleSystem(mTrail.get(), theSync);
  } else {
    // A dancer never set up still saves a trail, so that every saved dancer reads back.
    const std::unique_ptr<PIL::System> aFresh(NewCoconutTrail());
    SerializeParticleSystem(aFresh.get(), theSync);
  }
  bool isDying = mDeathAnim != nullptr;
  theSync.SyncBool(isDying);
  if (!isReading) {
    if (isDying) {
      // Raised to 0 first, because a negative frame would turn into a huge unsigned number and be
      // refused on loading.
      uint32_t aFrame = uint32_t(std::max(mDeathAnim->GetMainFrameNum(), 0));
      theSync.SyncLong(aFrame);
    }
    return;
  }
  mDeathAnim.reset();
  if (!isDying) return;
  uint32_t aFrame = 0;
  // Read before the animation is created, so the stored frame is consumed even when there is no
  // animation to show.
  theSync.SyncLong(aFrame);
  // Creates the copy first, since the frame count needed for the check comes from it; the saved
  // frame is started only after the check.
  StartDeathAnim(0);
  if (mDeathAnim == nullptr) return;
  // Valid frames run from 0 to the count less one; a count of 0 is taken as 1, which leaves frame
  // 0 acceptable.
  if (aFrame >= uint32_t(std::max(mDeathAnim->GetMainFrameCount(), 1)))
    throw DataReaderException("Bad saved dancer frame");
  mDeathAnim->ResetAnim();
  mDeathAnim->Play(int(aFrame));
}

}  // namespace Fayn
