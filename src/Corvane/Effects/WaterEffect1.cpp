/*
 * Keeps one list of water pictures, mRipples, with two sources: Update spawns drifting ripples at
 * a left and a right spot, and SetupShoreWaves adds groups of three waves at a caller's point.
 * Update moves, fades and removes both kinds by the same rules, and DrawPriority draws those no
 * longer waiting. The running mUpdateCount times it all: spawn intervals divide it, and the
 * shore-wave pause is a count to be passed.
 */
#include "Corvane/Effects/WaterEffect1.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/SafeRand.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <algorithm>
#include <vector>

namespace Fayn {

namespace {

// A picture by its resource name: the table's global, else whatever the resource manager holds under it.
Image* ImageByName(const std::string& theName) {
  const int anId = GetIdByStringId(theName.c_str());
  if (anId != gResourceIdCount) return GetImageById(anId);
  ResourceManager* aResources = gApp != nullptr ? gApp->mResourceManager : nullptr;
  if (aResources == nullptr) return nullptr;
  // The manager's record keeps the picture alive after the handle goes.
  Image* anImage = aResources->GetImage(theName);
  return anImage;
}

}  // namespace

// The intervals are drawn at the first update rather than here: the effect manager makes its effects
// whenever the levels are reloaded, and that must not move the game's random numbers.
WaterEffect1::WaterEffect1() { mResGroup = "WaterEffects"; }

int WaterEffect1::GetTimer(int theWhich) { return BorlLib::SafeRand() % (theWhich > 1 ? 100 : 50) + 50; }

void WaterEffect1::Reset(const std::string& theLevelId) {
  Effect::Reset(theLevelId);
  mLeftTimer = GetTimer(0);
  mRightTimer = GetTimer(1);
  mShoreWaveTime = GetTimer(2);
  mRipples.clear();
}

void WaterEffect1::SetupRipple(Ripple& theRipple) {
  // At 0.5 a ripple takes 510 updates to reach alpha 255 and as many to fade again; the fastest
  // speed is 0.99.
  theRipple.mAlphaSpeed = 0.5f + float(BorlLib::SafeRand() % 50) / 100;
  theRipple.mImage = BorlLib::SafeRand() % 100 >= 50 ? IMAGE_FX_WATER_RIPPLE2 : IMAGE_FX_WATER_RIPPLE1;
  // Remainders by at least 1, whatever the art's scale.
  const int aRange = std::max(1, Scaled(25));
  theRipple.mVX = float(BorlLib::SafeRand() % aRange) / 100;
  theRipple.mVY = -float(BorlLib::SafeRand() % aRange) / 100;
  if (theRipple.mVX == 0 && theRipple.mVY == 0) theRipple.mVX = theRipple.mVY = 0.1f;
  theRipple.mDrag = float(BorlLib::SafeRand() % 10) / 10000;
  theRipple.mMaxAlpha = 255;
}

void WaterEffect1::Update() {
  // Must come before the remainder by mLeftTimer below, as the timer is 0 until it is first drawn.
  if (mLeftTimer <= 0) {
    mLeftTimer = GetTimer(0);
    mRightTimer = GetTimer(1);
    mShoreWaveTime = GetTimer(2);
  }
  ++mUpdateCount;
  // The interval divides the running count instead of counting down, so the gap is what remains to
  // the next multiple: a spawn at count 120 that draws 70 is followed by one at 140, 20 updates
  // later.
  if (mUpdateCount % mLeftTimer == 0) {
    Ripple aRipple;
    aRipple.mSide = -1;
    aRipple.mX = float(Scaled(-100) + BorlLib::SafeRand() % Scaled(100));
    aRipple.mY = float(Scaled(580) - BorlLib::SafeRand() % Scaled(50));
    SetupRipple(aRipple);
    mRipples.push_back(aRipple);
    mLeftTimer = GetTimer(0);
  }
  if (mRightTimer > 0 && mUpdateCount % mRightTimer == 0) {
    Ripple aRipple;
    aRipple.mSide = 1;
    aRipple.mMirrored = true;
    aRipple.mX = float(Scaled(400) + BorlLib::SafeRand() % Scaled(50));
    aRipple.mY = float(Scaled(550));
    SetupRipple(aRipple);
    mRipples.push_back(aRipple);
    mRightTimer = GetTimer(1);
  }
  // The water's top, in the art's pixels.
  const float aTop = float(Scaled(346));
  const float aSlowUntil = float(Scaled(600));
  for (size_t i = 0; i < mRipples.size();) {
    Ripple& r = mRipples[i];
    if (r.mDelay > 0) {
      --r.mDelay;
      ++i;
      continue;
    }
    // A rising ripple has a negative mVY, so adding the drag weakens the climb while mVX loses the
    // same amount.
    if (r.mY <= aSlowUntil) {
      r.mVX -= r.mDrag;
      r.mVY += r.mDrag;
    }
    r.mX += r.mVX;
    r.mY += r.mVY;
    r.mAlpha += r.mAlphaSpeed;
    // Erasing moves the next ripple into slot i, so i stays put; r must not be used after the
    // erase.
    if ((r.mAlphaSpeed < 0 && r.mAlpha <= 0) || r.mY <= aTop) {
      mRipples.erase(mRipples.begin() + std::ptrdiff_t(i));
      continue;
    }
    // A shore wave with peak 170 and speed 4 reaches 172 on its 43rd moving update, is set back to
    // 170 and fades from there.
    if (r.mAlphaSpeed > 0 && r.mAlpha >= float(r.mMaxAlpha) - 0.000001f) {
      r.mAlpha = float(r.mMaxAlpha);
      r.mAlphaSpeed = -r.mAlphaSpeed;
    }
    ++i;
  }
}

void WaterEffect1::DrawPriority(Graphics* g, int thePriority) {
  if (g == nullptr || !g->Is3D() || thePriority != 0) return;
  for (const Ripple& r : mRipples) {
    if (r.mDelay > 0 || r.mImage == nullptr) continue;
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, int(r.mAlpha)));
    g->SetDrawMode(kDrawAdditive);
    g->DrawImageMirror(r.mImage, int(r.mX), int(r.mY), r.mMirrored);
  }
  g->SetDrawMode(kDrawNormal);
  g->SetColorizeImages(false);
}

void WaterEffect1::SetupShoreWaves(int x, int y, bool mirrored, float vx, float vy) {
  y = std::min(y, Scaled(450));
  // With a pause of 80 drawn at count 1000, calls are dropped up to count 1080 and the next group
  // can start at 1081.
  if (mShoreWaveTime >= mUpdateCount) return;
  mShoreWaveTime = mUpdateCount + GetTimer(2);
  // Base 1 gives pictures 1 to 3 and base 4 gives 4 to 6; an index is erased once used, so no
  // picture repeats within a group.
  const int aBase = BorlLib::SafeRand() % 100 >= 50 ? 4 : 1;
  const int aSpread = std::max(1, BorlLib::SafeRand() % 100 >= 50 ? Scaled(20) : Scaled(10));
  std::vector<int> anIndices = {0, 1, 2};
  for (int i = 0; i < 3; ++i) {
    Ripple r;
    r.mMaxAlpha = BorlLib::SafeRand() % 50 + 170;
    r.mX = float(std::max(x, 0) + BorlLib::SafeRand() % aSpread);
    // Drawn and left unused, so the sequence matches the waves' other users.
    (void)BorlLib::SafeRand();
    r.mY = float(y);
    r.mMirrored = mirrored;
    r.mAlphaSpeed = 4 + float(BorlLib::SafeRand() % 100) / 100;
    const size_t k = size_t(BorlLib::SafeRand()) % anIndices.size();
    r.mImage = ImageByName(StrFormat("IMAGE_FX_WATER_EDGE_%d", anIndices[k] + aBase));
    anIndices.erase(anIndices.begin() + std::ptrdiff_t(k));
    r.mVX = vx / 2;
    r.mVY = vy / 2;
    r.mDrag = float(BorlLib::SafeRand() % 2) / 1000;
    // The first wave starts at once, the second after 10 to 19 updates and the third after 20 to
    // 38, so they never swap order.
    r.mDelay = (BorlLib::SafeRand() % 10 + 10) * i;
    mRipples.push_back(r);
  }
}

}  // namespace Fayn
