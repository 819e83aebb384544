/*
 * Scatters sunspots once in Init and then lets each live on its own: Update moves it by its sway
 * value, fades it towards a random opacity and draws new numbers when a fade or swing ends.
 * DrawPriority reads the same sway value again as a shear, so the slant follows the drift. Step
 * size, phase length and fade time come from virtual methods, through which ShadowCanopy3 changes
 * the rhythm without its own Init or Update. Init does its work only once the resource group is
 * loaded.
 */
#include "Corvane/Effects/ShadowCanopy2.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/MathUtils.h"
#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>

namespace Fayn {

namespace {

constexpr int kSunspots = 50;

// The screen in layout units.
int LayoutWidthUnits() { return gApp != nullptr ? gApp->ScreenScaleNum(gApp->mWidth) : 800; }
// Whole units, because Init uses the size as the bound of a modulo; without the application the
// layout is taken as 800 by 600.
int LayoutHeight() { return gApp != nullptr ? gApp->ScreenScaleNum(gApp->mHeight) : 600; }

// From 0.01 to 0.159, so a spot stays faint even at its brightest.
float NewAlphaTarget() { return 0.01f + float(BorlLib::SafeRand() % 150) / 1000; }

// With a step of 0 this is true for any alpha, which is what starts the first fade of a new spot.
bool SpotHasArrived(float theAlpha, float theTarget, float theStep) {
  return (theStep >= 0 && theAlpha >= theTarget - 0.001f) || (theStep <= 0 && theAlpha <= theTarget + 0.001f);
}

}  // namespace

float ShadowCanopy2::GetSwayHelperAccel(int theSign) {
  return float(theSign) * BorlLib::FloatRange(0.0001f, 0.0005f);
}

int ShadowCanopy2::GetSwayHelperTime() { return BorlLib::IntRange(150, 300); }

float ShadowCanopy2::GetAlphaFadeTimePeriod() { return 1000; }

void ShadowCanopy2::SetupSunspot(Sunspot& theSpot) {
  theSpot.mImage = IMAGE_FX_JUNGLE_SUNSPOT;
  theSpot.mAlpha = theSpot.mAlphaTarget = NewAlphaTarget();
  // A factor of 0.3 to 0.999, the same for both sides so the picture keeps its proportions: one
  // 200 wide becomes 60 to 199.
  const float aFactor = 0.3f + float(BorlLib::SafeRand() % 700) / 1000;
  theSpot.mWidth = theSpot.mImage != nullptr ? int(float(theSpot.mImage->GetWidth()) * aFactor) : 0;
  theSpot.mHeight = theSpot.mImage != nullptr ? int(float(theSpot.mImage->GetHeight()) * aFactor) : 0;
  // No fade yet: the first update draws a target.
  theSpot.mAlphaStep = (theSpot.mAlphaTarget - theSpot.mAlpha) / GetAlphaFadeTimePeriod();
}

void ShadowCanopy2::Init() {
  if (!IsResGroupLoaded()) return;
  mSunspots.clear();
  // Without its picture a spot would be neither sized nor drawn.
  if (IMAGE_FX_JUNGLE_SUNSPOT != nullptr) {
    // k counts the spots in the current group. The first finds 0 and starts a group, the next two
    // join and bring k to 3. The fourth joins in 60 cases of 100 and sets k back to 0, so the one
    // after it starts afresh; otherwise it starts a new group itself, with k at 1.
    int k = 0;
    for (int i = 0; i < kSunspots; ++i) {
      Sunspot aSpot;
      SetupSunspot(aSpot);
      // A spot as large as the screen still has somewhere to go.
      aSpot.mX = float(BorlLib::SafeRand() % std::max(1, LayoutWidthUnits() - aSpot.mWidth));
      aSpot.mY = float(BorlLib::SafeRand() % std::max(1, LayoutHeight() - aSpot.mHeight));
      const int aSign = (BorlLib::SafeRand() & 1) != 0 ? 1 : -1;
      aSpot.mSway.mStep = GetSwayHelperAccel(aSign);
      if (i == 1) aSpot.mSway.mStep = -aSpot.mSway.mStep;
      aSpot.mSway.mTimer = aSpot.mSway.mPeriod = GetSwayHelperTime();
      // Clusters: the second and third spot of a group always join it, a fourth one now and then.
      const bool isJoining = k > 2 ? BorlLib::SafeRand() % 100 <= 59 : k != 0;
      if (isJoining && !mSunspots.empty()) {
        if (++k > 3) k = 0;
        const Sunspot& aPrevious = mSunspots.back();
        // Lands around the previous spot's position: for a width of 80 the offset runs from -35 to
        // +34. The lower bound of 1 keeps the modulo valid for spots 10 wide or less.
        aSpot.mX = aPrevious.mX - float(aSpot.mWidth / 2) + 5 +
                   float(BorlLib::SafeRand() % std::max(1, aSpot.mWidth - 10));
        aSpot.mY = aPrevious.mY - float(aSpot.mHeight / 2) + 5 +
                   float(BorlLib::SafeRand() % std::max(1, aSpot.mHeight - 10));
      } else {
        k = 1;
      }
      mSunspots.push_back(aSpot);
    }
  }
  mPriority = StringToLower(mLevelId) == "jungle1" ? 1 : 0;
}

void ShadowCanopy2::Update() {
  for (Sunspot& aSpot : mSunspots) {
    aSpot.mAlpha += aSpot.mAlphaStep;
    // One value moves both axes, so the drift is diagonal. It is a speed: a step of 0.0002 over a
    // period of 150 peaks near 0.03 and carries the spot about 4.5 units out.
    aSpot.mX += aSpot.mSway.mValue;
    aSpot.mY += aSpot.mSway.mValue;
    if (SpotHasArrived(aSpot.mAlpha, aSpot.mAlphaTarget, aSpot.mAlphaStep)) {
      aSpot.mAlphaTarget = NewAlphaTarget();
      // The step is taken from the alpha actually reached, so nothing jumps. Going from 0.05 to
      // 0.15 in 1000 updates is 0.0001 each, and the arrival margin ends that fade some 10 updates
      // early.
      aSpot.mAlphaStep = (aSpot.mAlphaTarget - aSpot.mAlpha) / GetAlphaFadeTimePeriod();
    }
    if (aSpot.mSway.Update() == 0) {
      aSpot.mSway.mStep = GetSwayHelperAccel(int(BorlLib::Sign(aSpot.mSway.mStep)));
      aSpot.mSway.mTimer = aSpot.mSway.mPeriod = GetSwayHelperTime();
    }
  }
}

void ShadowCanopy2::DrawPriority(Graphics* g, int thePriority) {
  if (g == nullptr || !g->Is3D() || thePriority != mPriority) return;
  g->SetDrawMode(kDrawAdditive);
  g->SetColorizeImages(true);
  for (const Sunspot& aSpot : mSunspots) {
    if (aSpot.mImage == nullptr) continue;
    g->SetColor(Color(255, 255, 255, int(255 * aSpot.mAlpha)));
    FaynTransform2D aMatrix;
    aMatrix.Scale(float(aSpot.mWidth) / 100, float(aSpot.mHeight) / 100);
    // A sway value of 0.03 gives a shear of 0.09 here and 0.12 in ShadowCanopy3; it changes side
    // with the drift.
    aMatrix.m[0][1] = mShearMult * aSpot.mSway.mValue;
    g->DrawImageMatrix(aSpot.mImage, aMatrix, Scaled(aSpot.mX), Scaled(aSpot.mY));
  }
  // The mode and colorizing are put back so that later drawing is neither additive nor tinted.
  g->SetDrawMode(kDrawNormal);
  g->SetColorizeImages(false);
}

void ShadowCanopy3::Reset(const std::string& theLevelId) {
  Effect::Reset(theLevelId);
  // Set after the base reset, so 4 stands on return. Init, which this class inherits, writes 0 or
  // 1 to the same field.
  mPriority = 4;
}

// The same bounds as the base class; the livelier look comes from the shorter phases and the
// larger shear.
float ShadowCanopy3::GetSwayHelperAccel(int theSign) {
  return float(theSign) * BorlLib::FloatRange(0.0001f, 0.0005f);
}

int ShadowCanopy3::GetSwayHelperTime() { return BorlLib::IntRange(100, 200); }

}  // namespace Fayn
