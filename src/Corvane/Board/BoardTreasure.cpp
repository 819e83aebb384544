// The treasure: a fruit that shows up at one of the level's spots, bobs and flashes for ten seconds and is
// collected by shots, the laser and the bomb power.
#include "Corvane/Board/Board.h"

#include "Corvane/App/BetaStats.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Effects/FruitExplode.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/LevelRuntime/LevelRecords.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace Fayn {

namespace {

// How long a treasure stays, and the last stretch in which its flash pulses four times faster.
constexpr int kTreasureLife = 1000;
constexpr int kTreasureHurry = 200;

// Sums and products of values a saved game may have set: kept inside the int range.
int32_t Clamped(int64_t theValue) { return int32_t(std::clamp<int64_t>(theValue, INT32_MIN, INT32_MAX)); }

// The cel to show: a cel the image does not have (from a saved game) is its first.
int CelIndex(int theCel, const Image* theImage) {
  return theCel >= 0 && theCel < theImage->GetCelCount() ? theCel : 0;
}

// The shown treasure's flash pulses between 0 and 255.
void StepFlash(int32_t& theFrame, int32_t& theStep) {
  theFrame = Clamped(int64_t(theFrame) + theStep);
  if (theFrame > 254) {
    theFrame = 255;
    theStep = -theStep;
  } else if (theFrame <= 0 && theStep < 0) {
    theFrame = 0;
    theStep = -theStep;
  }
}

}  // namespace

void Board::UpdateTreasure() {
  if (mLevel == nullptr) return;
  // The game's very first level keeps the fruit out of the way.
  if (mLevel->mNumInZone == 1 && mLevel->mZone == 1 && !mGauntletMode && !IronFrogMode()) return;
  if (mTreasurePoint != nullptr) {
    if (mStateCount < mNextTreasureCount) return;
    mApp->PlaySample(SOUND_FRUITDISAPPEARS, 5);
    mTreasurePoint = nullptr;
    mTreasurePointIdx = 0;
    return;
  }
  // Without its picture the level's fruit cannot be shown, hit or animated.
  if (mTreasureImage == nullptr) return;
  const LevelMgr* aMgr = LevelMgrOf(this);
  const int aFreq = mGauntletMode ? (aMgr != nullptr ? aMgr->mChallengeTFreq : 0) : mLevel->mTreasureFreq;
  // A full bar brings no more fruit, but a challenge has no bar to fill.
  if (!mGauntletMode && mScore >= mBarTargetScore) return;
  if (int64_t(mStateCount) - mNextTreasureCount <= aFreq) return;
  if (!mLevel->CheckFruitActivation(-1) || mTreasurePoint == nullptr) return;

  mApp->PlaySamplePan(SOUND_TIKI_APPEAR, GameApp::GetPan(mTreasurePoint->mX), 5);
  mNextTreasureCount = Clamped(int64_t(mStateCount) + kTreasureLife);
  mTreasureAlpha = 255;
  mTreasureFrame = 0;
  mTreasureSize = 12;
  mTreasureHit = false;
  mTreasureWobbleMax = mTreasureWobbleSpeed = 0.25f;
  mTreasureDist1 = mTreasureDist2 = FLT_MAX;
  mTreasureWobble = 0;
  mTreasureWobbleAccel = -0.01f;
  mTreasureBounce.Reset();
}

void Board::UpdateTreasureAnim() {
  if (int64_t(mStateCount) == int64_t(mNextTreasureCount) - kTreasureHurry)
    mTreasureSize = Clamped(int64_t(mTreasureSize) * 4);
  mTreasureTime += 0.01f;
  if (mTreasureImage == nullptr) {
    // No picture of the fruit, no treasure.
    mTreasurePoint = nullptr;
    mTreasurePointIdx = 0;
    return;
  }
  if (mUpdateCount % 3 == 0)
    mTreasureCel = (CelIndex(mTreasureCel, mTreasureImage) + 1) % mTreasureImage->GetCelCount();

  if (mTreasureHit) {
    if (mFruitExplode != nullptr) mFruitExplode->Update();
    mTreasureAlpha = std::clamp(mTreasureAlpha, 8, 255) - 8;
    // One flash after the hit, then none.
    mTreasureFrame = Clamped(int64_t(mTreasureFrame) + mTreasureSize);
    if (mTreasureSize > 0 && mTreasureFrame > 254) {
      mTreasureFrame = 255;
      mTreasureSize = -mTreasureSize;
    } else if (mTreasureSize < 0 && mTreasureFrame <= 0) {
      mTreasureFrame = 0;
      mTreasureSize = 0;
    }
    if (mFruitExplode == nullptr || mFruitExplode->mDone) {
      mTreasurePoint = nullptr;
      mTreasurePointIdx = 0;
    }
    return;
  }

  // The bob: the speed swings between the limits; each turn puts the offset back on the mark the first
  // turn at that end recorded, so rounding never lets it drift.
  mTreasureWobbleSpeed += mTreasureWobbleAccel;
  if (mTreasureWobbleAccel < 0 && mTreasureWobbleSpeed <= -mTreasureWobbleMax) {
    mTreasureWobbleAccel = -mTreasureWobbleAccel;
    if (std::fabs(mTreasureDist1 - FLT_MAX) <= 1.0f)
      mTreasureDist1 = mTreasureWobble;
    else
      mTreasureWobble = mTreasureDist1;
  } else if (mTreasureWobbleAccel > 0 && mTreasureWobbleSpeed > mTreasureWobbleMax) {
    mTreasureWobbleAccel = -mTreasureWobbleAccel;
    if (std::fabs(mTreasureDist2 - FLT_MAX) <= 1.0f)
      mTreasureDist2 = mTreasureWobble;
    else
      mTreasureWobble = mTreasureDist2;
  }
  mTreasureWobble += mTreasureWobbleSpeed;
  StepFlash(mTreasureFrame, mTreasureSize);
}

void Board::DoHitTreasure() {
  mTreasureHit = true;
  mTreasureSize = 12;
  ++mLevelStats.mNumCoins;

  // A sixth of the level's bar span, in whole hundreds, with a floor.
  const int64_t aSpan = int64_t(mBarTargetScore) - mLevelBeginScore;
  int aPoints = int(std::clamp<int64_t>(aSpan / 600 * 100, 0, INT32_MAX));
  aPoints = std::max(aPoints, mEndless ? 200 : 500);
  if (mFruitExplode != nullptr) mFruitExplode->Reset();

  FaynString aText;
  if (mGauntletMode) {
    aPoints = 500;
    aText = StrFormat(LocalizedFormat(mTreasureMultiplier > 1 ? 13 : 14, L"BONUS! +%d").c_str(), aPoints);
    ++mTreasureMultiplier;
    if (BetaStats* aStats = GetBetaStats()) aStats->SetFruitMultiplier(mTreasureMultiplier);
  } else {
    aText = StrFormat(LocalizedFormat(15, L"BONUS! +%d").c_str(), aPoints);
  }
  if (mTreasurePoint != nullptr) AddText(aText, mTreasurePoint->mX, mTreasurePoint->mY, 1.5f, -1);
  if (BetaStats* aStats = GetBetaStats()) aStats->HitFruit(aPoints);
  IncScore(aPoints, false, true);
  mApp->PlaySample(SOUND_TIKI_HIT, 5);
}

bool Board::LazerHitTreasure(const FaynVector3& theOrigin, const FaynVector3& theDirection, float& theT) {
  if (mTreasurePoint == nullptr) return false;
  const float aRadius = mApp != nullptr ? float(mApp->DownScaleNum(40)) : 40.0f;
  const double aHalfWidth = mTreasureImage != nullptr ? mTreasureImage->GetCelWidth() / 2.0 : 0.0;
  const double aHalfHeight = mTreasureImage != nullptr ? mTreasureImage->GetCelHeight() / 2.0 : 0.0;
  const float aCenterX =
      float(mTreasurePoint->mX) + float(mApp != nullptr ? mApp->ScreenScaleNum(aHalfWidth) : aHalfWidth);
  const float aCenterY = float(mTreasurePoint->mY) +
                         float(mApp != nullptr ? mApp->ScreenScaleNum(aHalfHeight) : aHalfHeight) +
                         mTreasureWobble;
  const float dx = theOrigin.x - aCenterX;
  const float dy = theOrigin.y - aCenterY;
  const float a = theDirection.x * theDirection.x + theDirection.y * theDirection.y;
  const float b = 2 * (theDirection.x * dx + theDirection.y * dy);
  const float e = dx * dx + dy * dy - aRadius * aRadius;
  const float aDiscriminant = b * b - 4 * a * e;
  if (aDiscriminant < 0 || a == 0) return false;
  const float s = (-b - sqrtf(aDiscriminant)) / (2 * a);
  if (s <= 0 || s >= theT) return false;
  theT = s;
  return true;
}

void Board::DrawTreasure(Graphics* g) {
  if (IsPaused() || mTreasurePoint == nullptr || mTreasureImage == nullptr) return;
  const int x = ScaleNum(mTreasurePoint->mX);
  const int y = ScaleNum(mTreasurePoint->mY);
  const int aCelWidth = mTreasureImage->GetCelWidth();
  const int aCelHeight = mTreasureImage->GetCelHeight();
  const float aScale = mTreasureBounce.GetPct();

  Image* aGlow = IMAGE_FRUIT_GENERIC_GLOW;
  if (aGlow != nullptr && mTreasureBounce.GetCount() >= 1) {
    const int gx = (aGlow->GetWidth() - aCelWidth) / 2;
    const int gy = (aGlow->GetHeight() - aCelHeight) / 2;
    g->SetDrawMode(kDrawAdditive);
    g->SetColor(mTreasureHit ? Color(255, 0, 0, mTreasureAlpha) : Color(255, 255, 255, mTreasureAlpha));
    if (mTreasureAlpha != 255) g->SetColorizeImages(true);
    const float aGlowX = float(x - gx);
    const float aGlowY = float(y - gy) + mTreasureWobble;
    for (const float anAngle : {mTreasureTime, -mTreasureTime}) {
      if (gIs3D)
        g->DrawImageRotatedF(aGlow, aGlowX, aGlowY, anAngle);
      else
        g->DrawImageRotated(aGlow, int(aGlowX), int(aGlowY), anAngle);
    }
    g->SetColorizeImages(false);
    g->SetDrawMode(kDrawNormal);
  }

  if (mTreasureHit) {
    if (mFruitExplode != nullptr) mFruitExplode->Draw(g);
    return;
  }
  const TRect<int> aSource = mTreasureImage->GetCelRect(CelIndex(mTreasureCel, mTreasureImage));
  const int w = int(float(aCelWidth) * aScale);
  const int h = int(float(aCelHeight) * aScale);
  const TRect<int> aDest(x - w / 2 + aCelWidth / 2, int(float(y - h / 2 + aCelHeight / 2) + mTreasureWobble),
                         w, h);
  g->DrawImage(mTreasureImage, aDest, aSource);
  if (mTreasureFrame != 0 && mTreasureGlowImage != nullptr) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, mTreasureFrame));
    g->DrawImage(mTreasureGlowImage, aDest, aSource);
    g->SetColorizeImages(false);
  }
}

}  // namespace Fayn
