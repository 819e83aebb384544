/*
 * Steps an image's scale and opacity once per update and draws it with the result.
 */
#include "BorlLib/FwooshImage.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Transform.h"

#include <algorithm>
#include <cmath>

namespace BorlLib {

void FwooshImage::Update() {
  // Once the fade has begun only it runs, so a Reverse during it shows nothing new.
  if (mAlpha > 0 && mAlpha < 255) {
    mAlpha = std::max(mAlpha - mFadeStep, 0.0f);
    return;
  }
  if (mGrowing) {
    if (mScale < mMaxScale) {
      // The peak passes the limit by part of a step: with the defaults 18 updates reach about
      // 1.26, and four more settle below 1.
      mScale += mScaleStep;
      if (mScale >= mMaxScale) mGrowing = false;
    }
    return;
  }
  if (mScale <= 1 && mForward && mHoldTime <= 0) return;  // waiting, or finished
  if ((mScale <= 1 && mHoldTime != 0 && mForward) || mHolding) {
    if (mHoldTime > 0 && --mHoldTime == 0) mHolding = false;
  } else {
    if (!mForward && mHoldTime > 0) --mHoldTime;
    if (mForward || mHoldTime <= 0) mScale -= mScaleStep;
    if (!mForward && mScale < 0) {
      mScale = 0;
    } else if (mHoldTime > 0 && mScale <= 1) {
      mScale = 1;
      mHolding = true;
    }
  }
  if (mScale <= 1 && mHoldTime == 0 && mForward) {
    mScale = 1;
    // Leaving 255 is what hands the next updates to the fade branch at the top. A negative hold
    // time never gets here.
    mAlpha -= mFadeStep;  // starts the fade
  }
}

void FwooshImage::Draw(Fayn::Graphics* g) {
  if (mImage == nullptr || mAlpha <= 0 || mScale <= 0) return;
  Fayn::Transform aTransform;
  if (std::fabs(mScale - 1.0f) > 1e-6f) aTransform.Scale(mScale, mScale);
  g->PushState();
  if (mAlpha != 255) {
    g->SetColor(Fayn::Color(255, 255, 255, int(mAlpha)));
    g->SetColorizeImages(true);
  }
  // Without 3D the position is cut to whole pixels.
  if (g->Get3D() != nullptr)
    g->DrawImageTransformF(mImage, aTransform, mX, mY);
  else
    g->DrawImageTransform(mImage, aTransform, float(int(mX)), float(int(mY)));
  g->SetColorizeImages(false);
  g->PopState();
}

}  // namespace BorlLib
