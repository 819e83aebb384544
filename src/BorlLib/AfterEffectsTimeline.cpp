/*
 * Plays one image along six value tracks that share a single update counter. Update moves the
 * counter and, inside the frame range, advances the tracks; Draw reads the tracks at that same
 * count and turns them into alpha, rotation, scale and position, so it changes nothing here and
 * may be repeated between updates.
 */
#include "BorlLib/AfterEffectsTimeline.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"

#include <cmath>

namespace BorlLib {

namespace {

void ResetTrack(std::vector<Component>& theTrack) {
  for (Component& aComponent : theTrack) aComponent.mValue = aComponent.mStartValue;
}

}  // namespace

void AfterEffectsTimeline::Reset() {
  mUpdateCount = 0;
  for (std::vector<Component>* aTrack : {&mPosX, &mPosY, &mScaleX, &mScaleY, &mAngle, &mOpacity})
    ResetTrack(*aTrack);
}

void AfterEffectsTimeline::Update() {
  // Counting comes before the range test, so the first call after Reset can hand the tracks 1, but
  // not 0.
  if (mUpdateCount <= mEndFrame) ++mUpdateCount;
  if (mUpdateCount < mStartFrame || mUpdateCount > mEndFrame) return;
  for (std::vector<Component>* aTrack : {&mPosX, &mPosY, &mScaleX, &mScaleY, &mAngle, &mOpacity})
    UpdateComponentVec(*aTrack, mUpdateCount);
}

void AfterEffectsTimeline::Draw(Fayn::Graphics* g, int theAlpha) const {
  if (mImage == nullptr || mUpdateCount < mStartFrame) return;
  if (mUpdateCount > mEndFrame && !mDrawAfterEnd) return;

  // In double: a hostile factor must not overflow the conversion to int.
  const double anOpacity = double(GetComponentValue(mOpacity, 1.0f, mUpdateCount)) * double(mAlphaFactor);
  const double aScaled = std::trunc(255.0 * anOpacity);
  // Written as a negated test so that a NaN opacity is skipped too. An opacity of 0.5 gives 127,
  // and one under 1/255 truncates to 0 and draws nothing.
  if (!(aScaled > 0)) return;
  int anAlpha = aScaled > 255 ? 255 : int(aScaled);
  if (theAlpha >= 0) anAlpha = theAlpha;
  if (anAlpha != 255) {
    g->SetColorizeImages(true);
    g->SetColor(Fayn::Color(255, 255, 255, anAlpha));
  }

  Fayn::Transform aTransform;
  const float anAngle = GetComponentValue(mAngle, 0.0f, mUpdateCount);
  if (anAngle != 0) aTransform.RotateRad(anAngle);
  float aScaleX = mScaleXFactor * GetComponentValue(mScaleX, 1.0f, mUpdateCount);
  // Without a Y track the X result serves both axes, with mScaleXFactor included and mScaleYFactor
  // ignored. It is taken before mirroring, which therefore flips X alone.
  const float aScaleY =
      mScaleY.empty() ? aScaleX : mScaleYFactor * GetComponentValue(mScaleY, 1.0f, mUpdateCount);
  if (mMirror) aScaleX = -aScaleX;
  if (std::fabs(aScaleX - 1.0f) > 1e-6f || std::fabs(aScaleY - 1.0f) > 1e-6f)
    aTransform.Scale(aScaleX, aScaleY);

  const float aX = GetComponentValue(mPosX, 0.0f, mUpdateCount);
  const float aY = GetComponentValue(mPosY, 0.0f, mUpdateCount);
  const Fayn::TRect<int> aCelRect = mImage->GetCelRect(mCel);
  if (g->Get3D() != nullptr)
    g->DrawImageTransformF(mImage, aTransform, aCelRect, aX, aY);
  else
    g->DrawImageTransform(mImage, aTransform, aCelRect, float(int(aX)), float(int(aY)));
  g->SetColorizeImages(false);
}

}  // namespace BorlLib
