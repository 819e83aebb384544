/*
 * Keeps a set of leaves around one anchor, swings them and draws them with their shadows. AddLeaf
 * fills a leaf, ComputeShadowFromSunAngle and SetShadowAlpha rewrite the colours of the leaves
 * present at the time, and Update turns each leaf by its own sway. Draw combines the anchor, the
 * leaf's offset and its angle, and uses the sway value once more as a shear. The sun angle sets
 * the shadow's alpha as well, so SetShadowAlpha has to come after it to have effect.
 */
#include "Corvane/Effects/Tree.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>
#include <cmath>

namespace Fayn {

namespace {

constexpr float kHalfPi = 1.5707964f;
constexpr float kPi = 3.1415927f;

// Identity with its x-shear element set.
FaynTransform2D Sheared(float theShear) {
  FaynTransform2D aMatrix;
  aMatrix.m[0][1] = theShear;
  return aMatrix;
}

}  // namespace

void Leaf::Update() {
  if (mSway.Update() == 0) {
    // A new random pace in the old direction: the sway has flipped its step twice by the end of a
    // swing, so keeping the sign makes the next one set out the same way.
    mSway.mStep = BorlLib::FloatRange(mMinStep, mMaxStep) * BorlLib::Sign(mSway.mStep);
    mSway.mTimer = mSway.mPeriod = BorlLib::IntRange(mMinPeriod, mMaxPeriod);
  }
  // The sway value is a turning speed in radians per update; the angle is its running sum.
  mAngle += mSway.mValue;
}

Leaf* Tree::AddLeaf(Image* theImage, Image* theShadowImage, float theAngle, float theShadowAngle,
                    float theMinStep, float theMaxStep, int theMinPeriod, int theMaxPeriod, int theBrightness,
                    float theSwayValue, float theOffsetX, float theOffsetY) {
  Leaf aLeaf;
  aLeaf.mImage = theImage;
  aLeaf.mShadowImage = theShadowImage;
  aLeaf.mAngle = theAngle;
  aLeaf.mShadowAngle = theShadowAngle;
  aLeaf.mMinStep = theMinStep;
  aLeaf.mMaxStep = theMaxStep;
  aLeaf.mMinPeriod = theMinPeriod;
  aLeaf.mMaxPeriod = theMaxPeriod;
  aLeaf.mBrightness = theBrightness;
  aLeaf.mOffsetX = theOffsetX;
  aLeaf.mOffsetY = theOffsetY;
  // A brightness of 255 gives white, which Draw takes as a leaf that needs no tinting.
  aLeaf.mColor = Color(theBrightness, theBrightness, theBrightness);
  aLeaf.mShadowColor = Color::Black;
  aLeaf.mSway.mStep = BorlLib::FloatRange(theMinStep, theMaxStep);
  aLeaf.mSway.mValue = theSwayValue;
  // Both counted phases of the first swing get the same length, so it runs as long to one side as
  // to the other.
  aLeaf.mSway.mTimer = aLeaf.mSway.mPeriod = BorlLib::IntRange(theMinPeriod, theMaxPeriod);
  mLeaves.push_back(aLeaf);
  return &mLeaves.back();
}

void Tree::SetShadowAlpha(int theAlpha) {
  // Only the alpha changes; the shadow's colour stays, and leaves added later are not affected.
  for (Leaf& aLeaf : mLeaves) aLeaf.mShadowColor.mAlpha = theAlpha;
}

float Tree::ComputeShadowFromSunAngle(float theSunAngle) {
  const float anAngle = std::clamp(theSunAngle, 0.0f, kPi);
  const float d = kHalfPi - anAngle;
  const float s = BorlLib::Sign(d);
  // How low the sun stands: 0 overhead, 1 at either horizon. At angle 0 the shadow leans by the
  // full mMaxShadowAngle; with an alpha loss of 100 and a multiplier of 0.4 its alpha is 155 * 0.4
  // = 62, and a leaf of brightness 255 darkens by a quarter to 191. Past overhead the lean changes
  // sign.
  const float r = std::fabs(d) / kHalfPi;
  const float aShadowAngle = mMaxShadowAngle * r * s;
  const int anAlpha = int(255 - float(mMaxShadowAlphaDec) * r);
  for (Leaf& aLeaf : mLeaves) {
    aLeaf.mShadowAngle = aShadowAngle;
    aLeaf.mShadowColor = Color(255, 255, 255, std::clamp(int(mShadowAlphaMult * float(anAlpha)), 0, 255));
    const int aGrey = int(float(aLeaf.mBrightness) * r / -4 + float(aLeaf.mBrightness));
    aLeaf.mColor = Color(aGrey, aGrey, aGrey);
  }
  return aShadowAngle;
}

void Tree::Update() {
  for (Leaf& aLeaf : mLeaves) aLeaf.Update();
}

void Tree::Draw(Graphics* g) {
  if (g == nullptr) return;
  const float anAnchorX = Scaled(mAnchorX);
  const float anAnchorY = Scaled(mAnchorY);
  // All shadows go down before the first leaf picture, so no shadow covers a leaf of the same
  // tree.
  for (const Leaf& aLeaf : mLeaves) {
    Image* aShadow = aLeaf.mShadowImage;
    if (aShadow == nullptr) continue;
    if (aLeaf.mShadowColor != Color::White) {
      g->SetColor(aLeaf.mShadowColor);
      g->SetColorizeImages(true);
    }
    // A shadow bigger than its leaf stays centred on the leaf.
    const Image* aReference = aLeaf.mImage != nullptr ? aLeaf.mImage : aShadow;
    // A shadow 120 wide under a leaf 100 wide gives dx = 20 and moves 10 to the left. Without a
    // leaf picture the shadow is its own reference and both differences are 0.
    const float dx = float(aShadow->GetWidth() - aReference->GetWidth());
    const float dy = float(aShadow->GetHeight() - aReference->GetHeight());
    if (g->Is3D()) {
      FaynTransform2D aMatrix = Sheared(float(mShadowShearMult) * aLeaf.mSway.mValue);
      // The shift comes before the turn, so the leaf swings about the anchor and not about its own
      // middle. Half the picture's size is added so that the offset means its corner, as in the
      // flat branch below.
      aMatrix.Translate(float(aShadow->GetWidth()) / 2 + Scaled(aLeaf.mOffsetX) - dx / 2,
                        float(aShadow->GetHeight()) / 2 + Scaled(aLeaf.mOffsetY) - dy / 2);
      aMatrix.RotateRad(aLeaf.mAngle + aLeaf.mShadowAngle);
      // Scaling after the shift stretches the shadow's distance from the anchor along with its
      // size.
      if (std::fabs(mScale - 1) > 0.00001f) aMatrix.Scale(mScale, mScale);
      g->DrawImageMatrix(aShadow, aMatrix, anAnchorX, anAnchorY);
    } else {
      // Without 3D there is no matrix: the shadow keeps its place but neither turns, shears nor
      // scales.
      g->DrawImage(aShadow, int(Scaled(mAnchorX + aLeaf.mOffsetX) - dx / 2),
                   int(Scaled(mAnchorY + aLeaf.mOffsetY) - dy / 2));
    }
    // Switched off after each leaf, because a white one skips the tinting above and would inherit
    // the previous leaf's colour.
    g->SetColorizeImages(false);
  }
  for (const Leaf& aLeaf : mLeaves) {
    Image* anImage = aLeaf.mImage;
    if (anImage == nullptr) continue;
    if (aLeaf.mColor != Color::White) {
      g->SetColor(aLeaf.mColor);
      g->SetColorizeImages(true);
    }
    if (g->Is3D()) {
      FaynTransform2D aMatrix = Sheared(float(mLeafShearMult) * aLeaf.mSway.mValue);
      aMatrix.Translate(float(anImage->GetWidth()) / 2 + Scaled(aLeaf.mOffsetX),
                        float(anImage->GetHeight()) / 2 + Scaled(aLeaf.mOffsetY));
      aMatrix.RotateRad(aLeaf.mAngle);
      g->DrawImageMatrix(anImage, aMatrix, anAnchorX, anAnchorY);
    } else {
      g->DrawImage(anImage, int(Scaled(aLeaf.mOffsetX + mAnchorX)), int(Scaled(aLeaf.mOffsetY + mAnchorY)));
    }
    g->SetColorizeImages(false);
  }
  g->SetColorizeImages(false);
}

}  // namespace Fayn
