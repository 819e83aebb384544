/*
 * Carries one pooled particle from launch to death. Reset clears the state and launches it, Update
 * moves it and then derives cel, angle, colour, alpha and scale for the new position, and Draw
 * turns that state into a transform, a colour and one or two image draws. IsDrawnAt and OwnAlpha
 * are shared by Draw and NoteShown, so the visibility noted after an update follows the same tests
 * as the drawing. The saved form is a plain sequence without field names, so Serialize and
 * Deserialize have to keep the same order.
 */
#include "PIL/Particle.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "PIL/ColorKeyManager.h"
#include "PIL/PILStream.h"
#include "PIL/ParticleType.h"

#include <cmath>

namespace PIL {

namespace {

bool NotOne(float theValue) { return std::fabs(theValue - 1.0f) > 1e-6f; }

// The channel moved toward the tint by the strength, truncated toward zero.
int Tinted(int theChannel, int theTint, float theStrength) {
  // The step is truncated, not the result: channel 10 toward tint 255 at strength 0.5 gives 10 -
  // (-122) = 132. Strength 0 leaves the channel as it is.
  return theChannel - BorlLib::TruncToInt(float(theChannel - theTint) * theStrength);
}

}  // namespace

Particle::Particle() = default;

Particle::Particle(float theAngle, float theSpeed) : Particle() { Reset(theAngle, theSpeed); }

Particle::~Particle() = default;

// Pool index, name, cel interval and both key managers are not touched here; they carry over from
// the previous life until the caller sets them.
void Particle::Reset(float theAngle, float theSpeed) {
  MovableObject::Reset();
  mKilled = false;
  mFadeRate = 0;
  mFadeAlpha = -100.0f;
  mImage = nullptr;
  mType = nullptr;
  mCel = 0;
  mScaleX = mScaleY = 1.0f;
  mBaseScaleX = mBaseScaleY = 1.0f;
  mKeepAspect = true;
  mAdditive = mNormalAndAdditive = false;
  mFlipX = mFlipY = false;
  mImageOffsetX = mImageOffsetY = 0;
  mAlignToMotion = false;
  mAlignAngleOffset = 0;
  mEverVisible = false;
  mVisibleLastUpdate = true;
  // No age limit until the emitter gives one.
  mLife = 0;
  Launch(theAngle, theSpeed);
}

void Particle::Update() {
  // The base scale has to be taken before the end of this method overwrites mScaleX and mScaleY.
  // Taking it again later would compound the multiplier: base 2 at multiplier 0.5 gives 1, and
  // from a base of 1 the next update would give 0.5.
  if (!mInitialised) {
    mBaseScaleX = mScaleX;
    mBaseScaleY = mScaleY;
  }
  MovableObject::Update();
  // A particle that died in the base step keeps its last cel, colours and scale.
  if (Dead()) return;

  // Most particles step every update through an image of one cel: those take no division.
  if (mImage != nullptr && mCelInterval > 0 && (mCelInterval == 1 || mUpdateCount % mCelInterval == 0)) {
    const int aCels = mImage->GetCelCount();
    // The cel wraps to the first one, so with 4 cels 3 is followed by 0. The sum is made in 64
    // bits because mCel + 1 could overflow 32.
    mCel = aCels == 1 ? 0 : int32_t((int64_t(mCel) + 1) % aCels);
  }
  if (mAlignToMotion) mAngle = BorlLib::AngleBetweenPoints(mVelX, -mVelY, 0, 0) - mAlignAngleOffset;
  mColorKeys.Update(mX, mY);
  if (mFadeRate <= 0) {
    mAlphaKeys.Update(mX, mY);
  } else {
    // A fading particle's alpha keys no longer advance.
    if (mFadeAlpha < 0) mFadeAlpha = float(mAlphaKeys.GetColor().mAlpha);
    // Starting from key alpha 255 at a rate of 100, the fade goes 155, 55, -45, and the third
    // update kills the particle.
    mFadeAlpha -= mFadeRate;
    if (mFadeAlpha <= 0) mKilled = true;
  }
  mScaleX = mCurLifetimeSettings.mSizeXMult * mBaseScaleX;
  mScaleY = mCurLifetimeSettings.mSizeYMult * mBaseScaleY;
}

bool Particle::IsDrawnAt(float theAlpha) const {
  // With the aspect kept, the vertical scale is taken from mScaleX, so an mScaleY of 0 does not
  // hide the particle.
  return mImage != nullptr && theAlpha != 0 && mScaleX != 0 && (mScaleY != 0 || mKeepAspect);
}

int Particle::OwnAlpha() const {
  // A fade value between 0 and 1 truncates to alpha 0 although the particle is still alive.
  return mFadeAlpha > 0 ? BorlLib::TruncToInt(mFadeAlpha) : mAlphaKeys.GetColor().mAlpha;
}

void Particle::NoteShown(float theAlpha) {
  // The alpha Draw works out, which the tint never changes.
  const int anAlpha = OwnAlpha();
  // The product is truncated as in Draw, so a faint particle can count as hidden: own alpha 3 at
  // factor 0.25 is 0.75, which becomes 0.
  const bool isShown = IsDrawnAt(theAlpha) &&
                       (NotOne(theAlpha) ? BorlLib::TruncToInt(float(anAlpha) * theAlpha) : anAlpha) != 0;
  mVisibleLastUpdate = isShown;
  // Stays set until Reset, whatever later updates show.
  if (isShown) mEverVisible = true;
}

void Particle::Draw(Fayn::Graphics* g, float theAlpha, const Fayn::Color& theTint, float theTintStrength,
                    float theDrawScale) {
  if (!IsDrawnAt(theAlpha)) return;
  const float sy = mKeepAspect ? mScaleX : mScaleY;
  Fayn::Transform aTransform;
  // A flip is a negative scale, so it needs the matrix even at scale 1.
  if (NotOne(mScaleX) || NotOne(sy) || mFlipX || mFlipY)
    aTransform.Scale(mFlipX ? -mScaleX : mScaleX, mFlipY ? -sy : sy);
  if (mAngle != 0) {
    // The turn is about the image's offset point; most images have none, and a move by nothing and back
    // is only two matrix products that change nothing.
    const bool anOffset = mImageOffsetX != 0 || mImageOffsetY != 0;
    if (anOffset) aTransform.Translate(mScaleX * float(mImageOffsetX), sy * float(mImageOffsetY));
    aTransform.RotateRad(-mAngle);
    if (anOffset) aTransform.Translate(-mScaleX * float(mImageOffsetX), -sy * float(mImageOffsetY));
  }

  // The channels are worked out apart and the colour made once from them: a colour written a channel at a
  // time and read whole right after stalls the read on every draw.
  const Fayn::Color& aKey = mColorKeys.GetColor();
  const int aRed = Tinted(aKey.mRed, theTint.mRed, theTintStrength);
  const int aGreen = Tinted(aKey.mGreen, theTint.mGreen, theTintStrength);
  const int aBlue = Tinted(aKey.mBlue, theTint.mBlue, theTintStrength);
  int anAlpha = OwnAlpha();
  const bool isWhite = aRed == 255 && aGreen == 255 && aBlue == 255 && anAlpha == 255;
  // A white, opaque particle at factor 1 draws its image uncoloured. Otherwise the emitter's
  // factor is applied only now, after the test on the particle's own alpha: 200 at factor 0.5 is
  // drawn with 100.
  if (NotOne(theAlpha) || !isWhite) {
    g->SetColorizeImages(true);
    anAlpha = BorlLib::TruncToInt(float(anAlpha) * theAlpha);
    g->SetColor(Fayn::Color(aRed, aGreen, aBlue, anAlpha));
  }

  if (mAdditive) {
    // The normal pass comes first so that the additive one lands on top of it. Without mAdditive,
    // mNormalAndAdditive has no effect.
    if (mNormalAndAdditive) DoDraw(g, aTransform, theDrawScale);
    g->SetDrawMode(1);
  }
  DoDraw(g, aTransform, theDrawScale);
  // The next draw on g starts from colorizing off and mode 0; the caller's earlier settings are
  // not restored.
  g->SetColorizeImages(false);
  g->SetDrawMode(0);
}

void Particle::DoDraw(Fayn::Graphics* g, const Fayn::Transform& theTransform, float theDrawScale) {
  if (mImage == nullptr) return;
  const float aDrawOffsetX = mType != nullptr ? float(mType->mDrawOffsetX) : 0.0f;
  const float aDrawOffsetY = mType != nullptr ? float(mType->mDrawOffsetY) : 0.0f;
  // Offsets grow with the particle's scale, and the draw scale then applies to the whole position:
  // mX 100, scale 2, offsets 3 and 4 at draw scale 0.5 give (100 + 6 + 8) * 0.5 = 57.
  const float px = (mX + mScaleX * aDrawOffsetX + mScaleX * float(mImageOffsetX)) * theDrawScale;
  const float py = (mY + mScaleY * aDrawOffsetY + mScaleY * float(mImageOffsetY)) * theDrawScale;
  const Fayn::TRect<int> aCel = mImage->GetCelRect(mCel);
  if (g->Is3D())
    g->DrawImageTransformF(mImage, theTransform, aCel, px, py);
  else
    g->DrawImageTransform(mImage, theTransform, aCel, px, py);
}

float Particle::GetWidth() const { return mImage != nullptr ? float(mImage->GetWidth()) * mScaleX : 0.0f; }

float Particle::GetHeight() const {
  return mImage != nullptr ? float(mImage->GetHeight()) * (mKeepAspect ? mScaleX : mScaleY) : 0.0f;
}

Fayn::TRect<int> Particle::GetRect() const {
  const float w = GetWidth();
  const float h = GetHeight();
  // Truncation is toward zero: centre 100 and width 25 give a left edge of 87 (from 87.5), while
  // centre 0 gives -12 (from -12.5).
  return Fayn::TRect<int>(BorlLib::TruncToInt(GetX() - w / 2), BorlLib::TruncToInt(GetY() - h / 2),
                          BorlLib::TruncToInt(w), BorlLib::TruncToInt(h));
}

void Particle::Serialize(Fayn::Buffer& theBuffer) const {
  MovableObject::Serialize(theBuffer);
  WriteFloat(theBuffer, mBaseScaleX);
  WriteFloat(theBuffer, mBaseScaleY);
  WriteLong(theBuffer, mCel);
  // The type pointer means nothing in a later run, so its index is saved, with -1 for no type.
  WriteLong(theBuffer, mType != nullptr ? mType->mIndex : -1);
  mColorKeys.Serialize(theBuffer);
  mAlphaKeys.Serialize(theBuffer);
  for (int32_t aValue : {mCelInterval, mImageOffsetX, mImageOffsetY}) WriteLong(theBuffer, aValue);
  for (bool aValue : {mAdditive, mNormalAndAdditive, mKeepAspect, mFlipX, mFlipY, mAlignToMotion})
    WriteBool(theBuffer, aValue);
  // The current scale is saved beside the base scale, so a draw before the next update has the
  // right size.
  for (float aValue : {mAlignAngleOffset, mScaleX, mScaleY}) WriteFloat(theBuffer, aValue);
  WriteBool(theBuffer, mEverVisible);
  WriteBool(theBuffer, mVisibleLastUpdate);
}

bool Particle::Deserialize(StreamReader& theReader, const DeflectorMap&) { return theReader.Fail(); }

bool Particle::Deserialize(StreamReader& theReader, const DeflectorMap& theDeflectors,
                           const ParticleTypeMap& theTypes) {
  MovableObject::Deserialize(theReader, theDeflectors);
  mBaseScaleX = theReader.ReadFloat();
  mBaseScaleY = theReader.ReadFloat();
  mCel = theReader.ReadCounter();
  const auto aType = theTypes.find(theReader.ReadLong());
  // Drawing reads the type; a cel outside the image's grid would take its picture from outside the image.
  if (!theReader.Ok() || aType == theTypes.end() || mCel < 0) return theReader.Fail();
  mType = aType->second;
  mImage = mType->mImage;
  // This check has to wait until the type has supplied the image. With 8 cels, 7 passes and 8 is
  // refused. After a refusal the particle is only partly read.
  if (mImage != nullptr && mCel >= mImage->GetCelCount()) return theReader.Fail();
  mColorKeys.Deserialize(theReader);
  mAlphaKeys.Deserialize(theReader);
  mCelInterval = theReader.ReadCounter();
  for (int32_t* aValue : {&mImageOffsetX, &mImageOffsetY}) *aValue = theReader.ReadLong();
  for (bool* aValue : {&mAdditive, &mNormalAndAdditive, &mKeepAspect, &mFlipX, &mFlipY, &mAlignToMotion})
    *aValue = theReader.ReadBool();
  for (float* aValue : {&mAlignAngleOffset, &mScaleX, &mScaleY}) *aValue = theReader.ReadFloat();
  mEverVisible = theReader.ReadBool();
  mVisibleLastUpdate = theReader.ReadBool();
  return theReader.Ok();
}

}  // namespace PIL
