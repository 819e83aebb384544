/*
 * Lays wisps of fog along the four screen edges, then lets each one fade between random opacities
 * while it turns. Init() fills mElements side by side through SetupSide() and sorts it by picture;
 * from then on a wisp's index decides whether DoDraw() puts it below or above the balls. Update()
 * changes only opacity, fade and angle, so places and layers hold until the next Init().
 */
#include "Corvane/Effects/Fog.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "BorlLib/StringUtils.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

constexpr float kMaxAlpha = 220;

// The sort key for Init(): 0 to 2 for the three consecutive fog ids, 3 for a picture that matches
// none of them.
int FogRank(const Image* theImage) {
  for (int i = 0; i < 3; ++i) {
    if (theImage == GetImageById(IMAGE_FX_FOG_1_ID + i)) return i;
  }
  return 3;
}

// A fresh fade from theFrom to a random opacity over 150 to 500 updates.
void NewFade(FogElement& theElement, float theFrom) {
  theElement.mAlphaTarget = float(BorlLib::IntRange(0, int(kMaxAlpha)));
  // A fade from 20 to 120 over 200 updates has a step of 0.5; a lower target makes the step
  // negative, and Update() reads the direction from that sign.
  theElement.mAlphaStep = (theElement.mAlphaTarget - theFrom) / float(BorlLib::IntRange(150, 500));
}

}  // namespace

void Fog::Init() {
  mElements.clear();
  const int W = ScreenWidth();
  const int H = ScreenHeight();
  const int d = Scaled(50);
  SetupSide(TRect<int>(0, 0, d, H));
  SetupSide(TRect<int>(0, 0, W, d));
  SetupSide(TRect<int>(W - d, 0, d, H));
  SetupSide(TRect<int>(0, H - d, W, d));
  // Wisps of one picture together draw with fewer texture changes; sorted by the picture's number rather
  // than its address, so that which wisps lie under the balls is the same in every run.
  std::stable_sort(mElements.begin(), mElements.end(), [](const FogElement& a, const FogElement& b) {
    return FogRank(a.mImage) < FogRank(b.mImage);
  });
}

void Fog::SetupSide(const TRect<int>& theStrip) {
  const int W = ScreenWidth();
  const int H = ScreenHeight();
  const bool isVertical = theStrip.mHeight > theStrip.mWidth;
  const int anEnd = isVertical ? theStrip.mY + theStrip.mHeight : theStrip.mX + theStrip.mWidth;
  const int aDepth = isVertical ? theStrip.mWidth : theStrip.mHeight;
  const bool isNearSide = isVertical ? theStrip.mX < W / 2 : theStrip.mY < H / 2;
  int aPos = isVertical ? theStrip.mY : theStrip.mX;
  while (aPos < anEnd) {
    FogElement anElement;
    anElement.mImage = GetImageById(IMAGE_FX_FOG_1_ID + BorlLib::SafeRand() % 3);
    // The position moves on before the wisp is placed, so the first lies one step in and the last
    // can lie past the end: steps of 90 along 600 give seven wisps, at 90 to 630.
    const int aStep = BorlLib::IntRange(Scaled(80), Scaled(100));
    // A step of 0 (a tiny screen) would never reach the end.
    aPos += std::max(1, aStep);
    const int anExtent = anElement.mImage == nullptr ? 0
                         : isVertical                ? anElement.mImage->GetWidth()
                                                     : anElement.mImage->GetHeight();
    const int f = int(std::min(float(aDepth), anElement.mScale * float(anExtent)));
    // A picture narrower than 2 pixels still gives the remainder below something to divide by.
    const int aHalf = std::max(1, f / 2);
    // The centre lands in the outer half of the usable depth: with f at 50 on a screen 800 wide, x
    // is 0 to 24 on the left and 775 to 799 on the right.
    const int anAcross =
        isNearSide ? BorlLib::SafeRand() % aHalf : (isVertical ? W : H) - aHalf + BorlLib::SafeRand() % aHalf;
    if (isVertical) {
      anElement.mY = float(aPos);
      anElement.mX = float(anAcross);
    } else {
      anElement.mX = float(aPos);
      anElement.mY = float(anAcross);
    }
    // At 0.025 to 0.1 degrees an update, a full turn takes 3600 to 14400 updates.
    anElement.mRotSpeed = BorlLib::DegreesToRadians(BorlLib::FloatRange(0.025f, 0.1f));
    anElement.mAlpha = float(BorlLib::IntRange(0, int(kMaxAlpha)));
    NewFade(anElement, anElement.mAlpha);
    mElements.push_back(anElement);
  }
}

void Fog::Update() {
  for (FogElement& anElement : mElements) {
    anElement.mAlpha += anElement.mAlphaStep;
    // Adding steps rarely hits the target exactly, so it counts as reached once the wisp is at or
    // beyond it in the direction of the fade.
    const bool isUp = anElement.mAlphaStep > 0 && anElement.mAlpha >= anElement.mAlphaTarget - 0.000001f;
    const bool isDown = anElement.mAlphaStep < 0 && anElement.mAlpha <= anElement.mAlphaTarget + 0.000001f;
    if (isUp || isDown) {
      anElement.mAlpha = std::clamp(anElement.mAlphaTarget, 0.0f, kMaxAlpha);
      NewFade(anElement, anElement.mAlpha);
    }
    anElement.mAngle += anElement.mRotSpeed;
  }
}

void Fog::DoDraw(Graphics* g, bool underBalls) {
  if (g == nullptr || !g->Is3D()) return;
  const size_t aFirst = underBalls || mForceOver ? 0 : 1;
  const size_t aStride = mForceOver ? 1 : 2;
  for (size_t i = aFirst; i < mElements.size(); i += aStride) {
    const FogElement& anElement = mElements[i];
    if (anElement.mImage == nullptr) continue;
    Transform aTransform;
    aTransform.RotateRad(anElement.mAngle);
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(anElement.mAlpha)));
    g->DrawImageTransformF(anElement.mImage, aTransform, anElement.mX, anElement.mY);
    g->SetColorizeImages(false);
  }
}

void Fog::DrawUnderBalls(Graphics* g) {
  // With mForceOver DoDraw() draws the whole list whichever layer asks, so without this check the
  // wisps would be drawn twice.
  if (!mForceOver) DoDraw(g, true);
}

void Fog::DrawAboveBalls(Graphics* g) { DoDraw(g, false); }

void Fog::SetParams(const std::string& theKey, const std::string& theValue) {
  if (StringToLower(theKey) == "forceover") mForceOver = BorlLib::StrToBool(theValue);
}

}  // namespace Fayn
