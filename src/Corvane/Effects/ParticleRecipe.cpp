/*
 * Turns tables of keyframe rows into records on emitters and particle types, and creates those
 * objects with their common setup. The tables whose rows carry values forward start from a default
 * record, lay the row's given values over it and hand a heap copy to the library, so one row's
 * result depends on the rows before it in the table. Colour and alpha rows carry nothing over and
 * are passed straight on. The helpers that need the screen size or art scale fall back to fixed
 * values when there is no application.
 */
#include "Corvane/Effects/ParticleRecipe.h"

#include "Corvane/App/GameApp.h"

#include "BorlLib/MathUtils.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/Emitter.h"
#include "PIL/EmitterScale.h"
#include "PIL/EmitterSettings.h"
#include "PIL/LifetimeSettings.h"
#include "PIL/ParticleSettings.h"
#include "PIL/ParticleType.h"
#include "PIL/ParticleVariance.h"

#include <cmath>

namespace Fayn {

namespace {

// NaN marks a value the row leaves alone. It has to be found with isnan, since NaN compares
// unequal even to itself.
void TakeRowValue(float& theField, float theValue) {
  if (!std::isnan(theValue)) theField = theValue;
}

// Chosen by the field's type, so rows can hold floats throughout. The fraction is dropped: 2.9 is
// stored as 2.
void TakeRowValue(int32_t& theField, float theValue) {
  if (!std::isnan(theValue)) theField = int32_t(theValue);
}

// Keys each row's record: a copy of the one before, or a fresh one, with the row's values on top.
template <class Record, class Row, class Apply, class Add>
void AddRecipeRows(std::span<const Row> theRows, Apply theApply, Add theAdd) {
  // Starts anew on each call, so a table split over two calls loses what its first part had set.
  Record aCurrent;
  // Values carry over in table order, not by frame number. After a row with size 10 and velocity
  // 5, a row giving only size 30 yields size 30 and velocity 5; marked fresh, it yields size 30
  // and the default velocity.
  for (const Row& aRow : theRows) {
    if (aRow.mFresh) aCurrent = Record();
    theApply(aCurrent, aRow);
    // The add call gets its own copy, because aCurrent goes on changing with the rows that follow.
    // Nothing here keeps or frees that copy afterwards.
    theAdd(aRow.mFrame, new Record(aCurrent), aRow.mCopyAt);
  }
}

}  // namespace

float Degrees(float theDegrees) { return BorlLib::DegreesToRadians(theDegrees); }

// Only the record type is named in the call; the row type is deduced from the span. A new row
// field needs a line in the lambda here, or its value is silently ignored.
void AddEmitterScaleRows(PIL::Emitter* theEmitter, std::span<const EmitterScaleRow> theRows) {
  AddRecipeRows<PIL::EmitterScale>(
      theRows,
      [](PIL::EmitterScale& r, const EmitterScaleRow& k) {
        TakeRowValue(r.mLifeScale, k.mLife);
        TakeRowValue(r.mNumberScale, k.mNumber);
        TakeRowValue(r.mSizeXScale, k.mSizeX);
        TakeRowValue(r.mSizeYScale, k.mSizeY);
        TakeRowValue(r.mVelocityScale, k.mVelocity);
        TakeRowValue(r.mWeightScale, k.mWeight);
        TakeRowValue(r.mSpinScale, k.mSpin);
        TakeRowValue(r.mZoom, k.mZoom);
      },
      [theEmitter](int f, PIL::EmitterScale* r, int c) { theEmitter->AddScaleKeyFrame(f, r, c, false); });
}

void AddEmitterSettingsRows(PIL::Emitter* theEmitter, std::span<const EmitterSettingsRow> theRows) {
  AddRecipeRows<PIL::EmitterSettings>(
      theRows,
      [](PIL::EmitterSettings& r, const EmitterSettingsRow& k) {
        TakeRowValue(r.mVisibility, k.mVisibility);
        TakeRowValue(r.mEmissionAngle, k.mAngle);
        TakeRowValue(r.mEmissionRange, k.mRange);
        TakeRowValue(r.mTintStrength, k.mTintStrength);
        TakeRowValue(r.mWidth, k.mWidth);
        TakeRowValue(r.mHeight, k.mHeight);
      },
      [theEmitter](int f, PIL::EmitterSettings* r, int c) {
        theEmitter->AddSettingsKeyFrame(f, r, c, false);
      });
}

void AddParticleSettingsRows(PIL::ParticleType* theType, std::span<const ParticleSettingsRow> theRows) {
  AddRecipeRows<PIL::ParticleSettings>(
      theRows,
      [](PIL::ParticleSettings& r, const ParticleSettingsRow& k) {
        TakeRowValue(r.mSizeX, k.mSizeX);
        TakeRowValue(r.mSizeY, k.mSizeY);
        TakeRowValue(r.mVelocity, k.mVelocity);
        TakeRowValue(r.mWeight, k.mWeight);
        TakeRowValue(r.mSpin, k.mSpin);
        TakeRowValue(r.mMotionRand, k.mMotionRand);
        TakeRowValue(r.mNumber, k.mNumber);
        TakeRowValue(r.mLife, k.mLife);
        TakeRowValue(r.mVisibility, k.mVisibility);
      },
      [theType](int f, PIL::ParticleSettings* r, int c) { theType->AddSettingsKeyFrame(f, r, c, false); });
}

// Variances are keyed apart from the settings, so the two tables need not share frames.
void AddParticleVarianceRows(PIL::ParticleType* theType, std::span<const ParticleVarianceRow> theRows) {
  AddRecipeRows<PIL::ParticleVariance>(
      theRows,
      [](PIL::ParticleVariance& r, const ParticleVarianceRow& k) {
        TakeRowValue(r.mLifeVar, k.mLife);
        TakeRowValue(r.mNumberVar, k.mNumber);
        TakeRowValue(r.mSizeXVar, k.mSizeX);
        TakeRowValue(r.mSizeYVar, k.mSizeY);
        TakeRowValue(r.mVelocityVar, k.mVelocity);
        TakeRowValue(r.mWeightVar, k.mWeight);
        TakeRowValue(r.mSpinVar, k.mSpin);
        TakeRowValue(r.mMotionRandVar, k.mMotionRand);
      },
      [theType](int f, PIL::ParticleVariance* r, int c) { theType->AddVarianceKeyFrame(f, r, c, false); });
}

// Written out instead of using AddRecipeRows because these rows are placed by a fraction of life,
// have no copy frame, and let one size stand for both sides.
void AddLifeFractionRows(PIL::ParticleType* theType, std::span<const LifeFractionRow> theRows) {
  PIL::LifetimeSettings aCurrent;
  for (const LifeFractionRow& k : theRows) {
    if (k.mFresh) aCurrent = PIL::LifetimeSettings();
    TakeRowValue(aCurrent.mSizeXMult, k.mSize);
    // A row that gives only mSize resets the height as well. After size 2 with height 0.5, a row
    // with size 3 makes both 3, not 3 by 0.5. With neither given, the height is kept.
    TakeRowValue(aCurrent.mSizeYMult, std::isnan(k.mSizeY) ? k.mSize : k.mSizeY);
    TakeRowValue(aCurrent.mVelocityMult, k.mVelocity);
    TakeRowValue(aCurrent.mSpinMult, k.mSpin);
    TakeRowValue(aCurrent.mMotionRandMult, k.mMotionRand);
    // The -1 is the same value the other row types use by default for no copy frame.
    theType->AddSettingAtLifePct(k.mFraction, new PIL::LifetimeSettings(aCurrent), -1, false);
  }
}

void AddColorKeyRows(PIL::ColorKeyManager* theKeys, std::span<const ColorKeyRow> theRows) {
  for (const ColorKeyRow& k : theRows) theKeys->AddColorKey(k.mFraction, k.mColor);
}

void AddAlphaKeyRows(PIL::ColorKeyManager* theKeys, std::span<const AlphaKeyRow> theRows) {
  for (const AlphaKeyRow& k : theRows) theKeys->AddAlphaKey(k.mFraction, k.mAlpha);
}

PIL::ParticleType* NewParticleType(Image* theImage, const char* theImageName) {
  auto* aType = new PIL::ParticleType();
  aType->mImage = theImage;
  aType->mImageName = theImageName;
  return aType;
}

// Without an application the kill rectangle is 800 by 600. The size is read once, here, so an
// emitter made earlier does not follow a later change of screen size.
PIL::Emitter* NewScreenEmitter() {
  auto* anEmitter = new PIL::Emitter();
  const int aWidth = gApp != nullptr ? gApp->ScreenScaleNum(gApp->mWidth) : 800;
  const int aHeight = gApp != nullptr ? gApp->ScreenScaleNum(gApp->mHeight) : 600;
  anEmitter->mKillRect = TRect<int>(0, 0, aWidth, aHeight);
  anEmitter->mKillFadedParticles = true;
  return anEmitter;
}

// What one unit of size becomes in the loaded art; a recipe multiplies its sizes by it.
float ParticleArtScale() { return gApp != nullptr ? gApp->ScaleNum(1.0f) : 1.0f; }

}  // namespace Fayn
