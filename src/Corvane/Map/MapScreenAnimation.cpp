// What moves on the adventure map, once an update: the menu map's fades, the wait for the playfield's
// fade, the unlock and intro sequences, the fog over a newly reached zone, the sparkles and the zone's
// highlight.
#include "Corvane/Map/MapScreen.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Resources/ArtResolution.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Widgets/Widget.h"
#include "FaynAppFramework/Widgets/WidgetContainer.h"

#include <algorithm>

namespace Fayn {

namespace {

// Where the sparkles gather over each zone, in 1600 by 1200 art space; zone 1 is never unlocked.
const TPoint<int> kSparklePoints[MapScreen::kNumZones] = {{0, 0},     {1150, 120}, {1080, 396},
                                                          {660, 341}, {600, 305},  {720, 40}};

}  // namespace

void MapScreen::SetUnlockCurves() {
  // The name fade and the highlight run by themselves; the others follow the name fade.
  mNameFade.SetCurve("b;0,1,0.002,1,#########   z#### K~###  (~###  T~###");
  mNameGlow.SetCurve("b+0,1,0,1,####  R#### =~m&F    a#### Q####", &mNameFade);
  mHiliteFade.SetCurve("b;0,1,0.001429,1,#########   }%###      $f###");
  mIconFlash.SetCurve("b+0,1,0,1,####  b#### .?### R#### oL###jL###  (####", &mNameFade);
  mEnterPromptAlpha.SetCurve("b+0,1,0,1,####     y#### b~###  D~###", &mNameFade);
}

void MapScreen::SetIntroCurves() {
  // Stepped by Update from its 200th update on.
  mNameFade.SetCurve("b+0,1,0.002,1,#########      :#### &~###  d~###");
  mNameGlow.SetCurve("b+0,1,0,1,####     r#### T~### h####o####", &mNameFade);
  mHiliteFade.SetCurve("b+0,1,0.001429,1,#########   }%###      $N###");
  mIconFlash.SetCurve("b+0,1,0,1,####  b#### .?### R#### oL###jL###  (####", &mNameFade);
  mEnterPromptAlpha.SetCurve("b+0,1,0,1,####       w####h~### @~####~###", &mNameFade);
}

void MapScreen::SetParentWidgetsDisabled(bool isDisabled) {
  if (mParent == nullptr) return;
  for (Widget* aWidget : mParent->mChildren) aWidget->SetDisabled(isDisabled);
}

void MapScreen::Update() {
  mDirty = false;
  const float aTop = float(DownScaled(-206));
  const bool isFading = mAlpha.mRamp == CurvedVal::RAMP_CURVEDATA;
  // Nothing under the map's parent can be clicked while it fades.
  SetParentWidgetsDisabled(isFading);

  if (isFading) {
    mDirty = true;
    if (!mAlpha.IncInVal()) {
      if (mAlpha.GetOutVal() == 0) {
        // Closes the menu's map: this object is deleted and nothing more may touch it.
        CleanButtons();
        if (gApp != nullptr) {
          gApp->mHardModeSelected = false;
          gApp->HideAdventureModeMapScreen();
        }
        return;
      }
      mAlpha.SetConstant(mAlpha.GetOutVal());
    }
    // The map is drawn over the menu.
    if (gApp != nullptr && gApp->mMainMenu != nullptr) gApp->mMainMenu->MarkDirtyFull();
    return;
  }

  // The playfield fades out towards the map first.
  Board* aBoard = gApp != nullptr ? gApp->mBoard : nullptr;
  if (aBoard != nullptr && aBoard->mBossDeathFade > 0) {
    mDirty = true;
    aBoard->mBossDeathFade -= 2;
    if (aBoard->mBossDeathFade >= 0) return;
    aBoard->mBossDeathFade = 0;
  }

  ++mUpdateCnt;
  const bool isUnlockPlaced = mMapX <= aTop;

  if (isUnlockPlaced && !mUnlockSoundPlayed && mCaptionImage != nullptr && !mAllZonesBeaten &&
      mUpdateCnt > 149) {
    mUnlockSoundPlayed = true;
    if (gApp != nullptr) gApp->PlaySample(SOUND_NEW_NEW_ZONE_UNLOCKED, 5);
  }
  if (mUnlock && mMapX <= aTop / 2 && mPostcardAngle < mPostcardAngleTarget && mUpdateCnt > 249)
    StepPostcardSpin();
  if (mIntro && mPostcardAngle < mPostcardAngleTarget && mUpdateCnt > 499) StepPostcardSpin();
  if (mIntro && mUpdateCnt > 199) {
    mNameFade.IncInVal();
    mHiliteFade.IncInVal();
  }
  if (mUpdateCnt > 119 && (isUnlockPlaced || (mIntro && mUpdateCnt > 599))) {
    UpdateCaptionBounce();
    if (!mIntro) UpdateSparkles();
  }
  if (mUpdateCnt > 49) UpdateFog();

  if (mOverZone)
    mZoneHilite = std::min(mZoneHilite + 0.05f, 1.0f);
  else
    mZoneHilite = std::max(mZoneHilite - 0.075f, 0.0f);
  // Redrawn every update while the game is in front.
  if (gApp != nullptr && gApp->mHasFocus) mDirty = true;
}

void MapScreen::StepPostcardSpin() {
  if (mWhooshPending) {
    mWhooshPending = false;
    if (gApp != nullptr) gApp->PlaySample(SOUND_NEW_POSTCARDWHOOSH, 5);
  }
  mDirty = true;
  mPostcardAngle = std::min(mPostcardAngle + mPostcardAngleStep, mPostcardAngleTarget);
}

void MapScreen::UpdateCaptionBounce() {
  // Grows to 2.5, falls to 1, grows to 1.75, falls to 1, grows to 1.375 and stays.
  if (mCaptionBounces > 4) return;
  mDirty = true;
  const float aStep = mCaptionBounces % 2 == 0 ? 0.2f : -0.2f;
  float aLimit = 1.5f;
  if (mCaptionBounces > 1) aLimit /= float(2 * (mCaptionBounces / 2));
  mCaptionScale += aStep;
  if (aStep > 0 && mCaptionScale > 1 + aLimit) {
    mCaptionScale = 1 + aLimit;
    ++mCaptionBounces;
  } else if (aStep < 0 && mCaptionScale <= 1) {
    mCaptionScale = 1;
    ++mCaptionBounces;
  }
}

TPoint<int> MapScreen::SparklePoint(int theZone) {
  return theZone >= 1 && theZone <= kNumZones ? kSparklePoints[theZone - 1] : TPoint<int>();
}

void MapScreen::UpdateSparkles() {
  if (mSparkleEffect == nullptr) return;
  const TPoint<int> aPoint = SparklePoint(mZone);
  const int aCanvasHeight = mSparkleEffect->mHeight;
  FaynTransform2D& aTransform = mSparkleEffect->mDrawTransform;
  aTransform.LoadIdentity();
  if (!GameUsesHighResArt()) aTransform.Scale(0.5f, 0.5f);
  aTransform.Translate(float(DownScaled(aPoint.mX)) - float(DownScaled(160)) + mMapX,
                       float(DownScaled(aPoint.mY) + DownScaled(aCanvasHeight / 2)));
  mSparkleEffect->Update();
  if (mSparkleEffect->mCurNumParticles > 0) mDirty = true;
}

void MapScreen::UpdateFog() {
  for (MapOverlay& anOverlay : mOverlays) {
    if (!anOverlay.mRevealed || anOverlay.mAlpha <= 0) continue;
    mDirty = true;
    anOverlay.mAlpha = std::max(anOverlay.mAlpha - 0.95f, 0.0f);
    // Cloud 0 drifts left 0.35, cloud 1 right 0.5, cloud 2 left 0.65 an update.
    for (int j = 0; j < 3; ++j) {
      const double aDrift = -(0.35 + 0.15 * j);
      anOverlay.mCloudPos[j].mX += j == 1 ? -aDrift : aDrift;
    }
  }
}

}  // namespace Fayn
