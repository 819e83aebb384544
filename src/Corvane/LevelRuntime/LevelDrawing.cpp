// A level's drawing layers, its heads-up display, its effects' hand-over and the statistics text.
#include "BorlLib/CommonGraphics.h"
#include "BorlLib/MathUtils.h"
#include "BorlLib/TimeUtils.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/GameStats.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/HoleMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Effects/Effect.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Resources/ResourceManager.h"

#include <algorithm>
#include <climits>
#include <cstdint>

namespace Fayn {

namespace {

// The number of steps of a full bar.
constexpr float kBarSteps = 295.0f;

// Without an application there is no scale to ask for, so this helper and the two after it pass
// the number through unchanged.
int Scale(const GameApp* theApp, int n) { return theApp != nullptr ? theApp->ScaleNum(n) : n; }
// Scales the float first and cuts it to a whole number last, so the half steps in which a sliding
// piece moves still count at a larger scale.
int ScaleF(const GameApp* theApp, float n) {
  return BorlLib::TruncToInt(theApp != nullptr ? theApp->ScaleNum(n) : n);
}
int DownScale(const GameApp* theApp, int n) { return theApp != nullptr ? theApp->DownScaleNum(n) : n; }

// Where the manifest places the image: its offsets are in the wide high-resolution layout.
void DrawAtManifestOffsets(const GameApp* theApp, Graphics* g, ResourceId theId) {
  Image* anImage = GetImageById(theId);
  if (anImage == nullptr) return;
  // Only x loses the 160 of the wide layout, and it does so before the scaling down: a manifest x
  // of 160 becomes 0, and a smaller one goes left of the origin.
  g->DrawImage(anImage, DownScale(theApp, ImgXOfs(theId) - 160), DownScale(theApp, ImgYOfs(theId)));
}

void DrawImageAt(Graphics* g, ResourceId theId, int x, int y) {
  if (Image* anImage = GetImageById(theId); anImage != nullptr) g->DrawImage(anImage, x, y);
}

// Cel theCel of the image with its centre on (x, y).
void DrawCelCentred(Graphics* g, Image* theImage, int x, int y, int theCel) {
  // Takes half the size of one cel, not of the whole image. The image is used unchecked, so
  // callers must rule out null first.
  g->DrawImageCel(theImage, x - theImage->GetCelWidth() / 2, y - theImage->GetCelHeight() / 2, theCel);
}

}  // namespace

// Fetches the intro background that fits the level. The two cases exclude each other by zone, and
// when neither holds mBossIntroBg keeps what it had.
void Level::Preload() {
  ResourceManager* aResources = mApp != nullptr ? mApp->mResourceManager : nullptr;
  if (aResources == nullptr) return;
  if (mZone == 6 && IsFinalBossLevel())
    mBossIntroBg = aResources->GetImageRef("IMAGE_BOSS6_INTRO_BG").operator SharedImageRef();
  // The resource name is put together from the active boss's own prefix, so mBoss has to be set
  // before this runs.
  if (mBoss != nullptr && mZone != 6)
    mBossIntroBg = aResources->GetImageRef(mBoss->mIntroImageName + "INTRO_BG").operator SharedImageRef();
}

// Like the other walks over mEffects, this calls each entry without a null test, so the list must
// never hold an empty pointer.
void Level::UpdateEffects() {
  for (Effect* anEffect : mEffects) anEffect->Update();
}

void Level::UserDied() {
  for (Effect* anEffect : mEffects) anEffect->UserDied();
}

void Level::BulletFired(Bullet* theBullet) {
  for (Effect* anEffect : mEffects) anEffect->BulletFired(theBullet);
}

void Level::BulletHit(Bullet* theBullet) {
  for (Effect* anEffect : mEffects) anEffect->BulletHit(theBullet);
}

void Level::ResetEffects() {
  for (Effect* anEffect : mEffects) {
    anEffect->LoadResources();
    anEffect->Reset(mId);
  }
}

// Pairs effects by name, ignoring case, so the two levels may list them in different orders. An
// effect without a namesake in the other level is left as it is.
void Level::CopyEffectsFrom(const Level* theLevel) {
  if (theLevel == nullptr) return;
  for (Effect* anEffect : mEffects) {
    const std::string aName = StringToLower(anEffect->GetName());
    for (Effect* anOther : theLevel->mEffects) {
      if (StringToLower(anOther->GetName()) == aName) {
        anEffect->CopyFrom(anOther);
        // The first namesake wins: if the other level lists a name twice, its second entry is
        // never copied from.
        break;
      }
    }
  }
}

FaynString Level::GetStatsScreenText(const GameStats* theStats, int theLevelPoints) {
  if (theStats == nullptr) return FaynString();
  // A translated text must keep the same placeholders in the same order, one string and then ten
  // whole numbers, because the arguments below are matched by position alone. The doubled percent
  // sign prints as one.
  const FaynString aFormat = LocalizedFormat(
      521,
      L"Time played: %s\nNum balls cleared: %d\nNum coins cleared: %d\nNum gaps: %d\nNum combos: %d\n"
      L"Max combo: %d\nMax combo score: %d\nMax in a row: %d\nMax in a row score: %d\n"
      L"Points for this level alone: %d\n"
      L"Farthest %% of curve a ball rolled out to (if level was beaten): %d\n");
  const FaynString aTime = BorlLib::UpdateToTimeStr(theStats->mTimePlayed, false, 2);
  return StrFormat(aFormat.c_str(), aTime.c_str(), theStats->mNumBallsCleared, theStats->mNumCoins,
                   theStats->mNumGaps, theStats->mNumCombos, theStats->mMaxCombo, theStats->mMaxComboScore,
                   theStats->mMaxInARow, theStats->mMaxInARowScore, theLevelPoints, mFarthestBallPct);
}

// Paints what lies beneath the balls, back to front: the curves' lower parts, torches, effects,
// then the boss. The curve count is capped at the array's size, so a larger mNumCurves cannot read
// past mCurveMgr.
void Level::Draw(Graphics* g) {
  for (int i = 0; i < std::min(mNumCurves, kMaxCurves); ++i) {
    if (mCurveMgr[i] != nullptr) mCurveMgr[i]->DrawUnderBalls(g);
  }
  for (Torch& aTorch : mTorches) aTorch.Draw(g);
  for (Effect* anEffect : mEffects) anEffect->DrawUnderBalls(g);
  if (mBoss != nullptr && mShowBoss) mBoss->DrawBelowBalls(g);
}

void Level::DrawBottomLevel(Graphics* g) {
  if (mBoss != nullptr && mShowBoss) mBoss->DrawBottomLevel(g);
}

void Level::DrawToplevel(Graphics* g) {
  if (mBoss != nullptr && mShowBoss) mBoss->DrawTopLevel(g);
  for (int i = 0; i < std::min(mNumCurves, kMaxCurves); ++i) {
    if (mCurveMgr[i] != nullptr) mCurveMgr[i]->DrawTopLevel(g);
  }
  // The torch taunt and the closing figures of the final-boss scene.
  DrawFinalBossToplevel(g);
  // Debug marks of the power-up regions: red at the start, green at the end.
  for (const PowerupRegion& aRegion : mPowerupRegions) {
    // The region's curve number is checked against the curves in use before it serves as an index;
    // a region that fails is skipped and the rest are still drawn.
    if (!aRegion.mDebugDraw || aRegion.mCurve < 0 || aRegion.mCurve >= std::min(mNumCurves, kMaxCurves))
      continue;
    const CurveMgr* aCurve = mCurveMgr[aRegion.mCurve];
    if (aCurve == nullptr || aCurve->mWayPointMgr == nullptr) continue;
    const std::vector<WayPoint>& aPoints = aCurve->mWayPointMgr->mWayPoints;
    // An empty path has to be skipped here, since the clamp below would otherwise get an upper
    // bound of -1, under its lower bound of 0.
    if (aPoints.empty()) continue;
    const int aCount = static_cast<int>(aPoints.size());
    const std::pair<float, Color> kMarks[] = {{aRegion.mStart, Color(255, 0, 0)},
                                              {aRegion.mEnd, Color(0, 255, 0)}};
    for (const auto& [aFraction, aColor] : kMarks) {
      // Turns the fraction into a way point index. With 200 points, 0.25 gives 50, while 1.0 gives
      // 200 and is clamped to 199, the last point.
      const int anIndex = std::clamp(BorlLib::TruncToInt(double(aCount) * double(aFraction)), 0, aCount - 1);
      const WayPoint& aPoint = aPoints[size_t(anIndex)];
      g->SetColor(aColor);
      // Stepping back 2 pixels centres the 4 by 4 mark on the way point.
      g->WinFillRect(ScaleF(mApp, aPoint.mX) - 2, ScaleF(mApp, aPoint.mY) - 2, 4, 4);
    }
  }
}

void Level::DrawAboveBalls(Graphics* g) {
  for (Effect* anEffect : mEffects) anEffect->DrawAboveBalls(g);
}

void Level::DrawUnderBackground(Graphics* g) {
  for (Effect* anEffect : mEffects) anEffect->DrawUnderBackground(g);
}

void Level::DrawFullScene(Graphics* g) {
  for (Effect* anEffect : mEffects) anEffect->DrawFullScene(g);
}

void Level::DrawFullSceneNoFrog(Graphics* g) {
  for (Effect* anEffect : mEffects) anEffect->DrawFullSceneNoFrog(g);
}

void Level::DrawPriority(Graphics* g, int thePriority) {
  for (Effect* anEffect : mEffects) anEffect->DrawPriority(g, thePriority);
}

// The first effect that returns true has drawn the pit itself: later effects are not asked and the
// plain rings and holes are left out.
void Level::DrawSkullPit(Graphics* g) {
  for (Effect* anEffect : mEffects) {
    if (anEffect->DrawSkullPit(g, mHoleMgr)) return;
  }
  if (mHoleMgr == nullptr) return;
  mHoleMgr->DrawRings(g);
  mHoleMgr->Draw(g);
}

// The effects' answer has the opposite sense to DrawSkullPit: false ends the drawing here, and
// only when each effect returns true is the plain image drawn.
void Level::DrawTunnel(Graphics* g, Image* theImage, int x, int y) {
  if (theImage == nullptr) return;
  // Zone 4's boss fight shows its tunnels plainly.
  const bool isZone4Boss = mZone == 4 && mNumInZone == INT_MAX && mBoss != nullptr;
  if (!isZone4Boss) {
    for (Effect* anEffect : mEffects) {
      if (!anEffect->DrawTunnel(g, theImage, x, y)) return;
    }
  }
  g->DrawImage(theImage, x, y);
}

// The final-boss level counts as a boss fight even while mBoss is null, which keeps the progress
// bar and its figures off the screen there.
void Level::DrawUI(Graphics* g) {
  const bool isBossFight = mBoss != nullptr || IsFinalBossLevel();
  const bool isGauntlet = mBoard != nullptr && mBoard->GauntletMode();
  g->SetFont(GetFontById(FONT_MAIN22_ID));
  g->SetColor(Color(255, 255, 0));

  if (!isBossFight) {
    if (mBoard != nullptr) mBoard->DrawRollerScore(g);
    if (!isGauntlet) DrawImageAt(g, IMAGE_GUI_MENU_BAR_ID, Scale(mApp, -80), 0);
  } else if (Image* aPanel = GetImageById(IMAGE_GUI_BOSS_UI_ID); aPanel != nullptr) {
    const int aWidth = mApp != nullptr ? mApp->mWidth : 0;
    // Aligns the panel by its right edge, 80 layout units beyond the screen. At scale 1, a screen
    // 640 wide and a panel 300 wide give x = 420.
    g->DrawImage(aPanel, aWidth + Scale(mApp, 80) - aPanel->GetWidth(), 0);
  }

  // The bar's shown width.
  Image* aTop = GetImageById(IMAGE_GUI_PROGRESS_TOP_ID);
  const int aFullWidth = aTop != nullptr ? aTop->GetWidth() : 0;
  int aShown;
  // The bar grows with mBarValue up to state 6, then takes two fixed widths. At scale 1 with an
  // image 260 wide, value 0 shows 8, value 59 shows 53 and value 295 shows 236; state 7 shows 249
  // and later states 260.
  if (mBarState > 7) {
    aShown = aFullWidth;
  } else if (mBarState == 7) {
    aShown = aFullWidth - Scale(mApp, 11);
  } else {
    const float aRun = float(aFullWidth - Scale(mApp, 32));
    aShown = BorlLib::TruncToInt(float(Scale(mApp, 8)) + aRun * float(mBarValue) / kBarSteps);
  }
  // Caps a value beyond the bar's steps, and brings the starting 8 down to 0 when the top image is
  // missing and the full width is 0.
  aShown = std::min(aShown, aFullWidth);

  const int aBarX = Scale(mApp, 252);
  const int aBarY = Scale(mApp, 11);
  // A timed level has mTimeLeft at 0 or more and so shows no bar.
  if (!isBossFight && mTimeLeft < 0 && !isGauntlet && mBarState > 1) {
    Image* aLight = GetImageById(IMAGE_GUI_PROGRESS_LIGHT_ID);
    const bool isFlashing = (mBarState == 12 || mBarState == 13) && mBarFlashAlpha > 0;
    // Draws a layer cut to the shown width and, during the flash, once more over itself at the
    // flash's strength. Draw mode and colourising are set back by hand, because the next layer
    // must start plain.
    auto aDrawLayer = [&](Image* theLayer, bool flashAgain) {
      if (theLayer == nullptr) return;
      const TRect<int> aCut(0, 0, aShown, theLayer->GetHeight());
      g->DrawImage(theLayer, aBarX, aBarY, aCut);
      if (!flashAgain) return;
      g->SetDrawMode(1);
      g->SetColorizeImages(true);
      g->SetColor(White(BorlLib::TruncToInt(mBarFlashAlpha)));
      g->DrawImage(theLayer, aBarX, aBarY, aCut);
      g->SetDrawMode(0);
      g->SetColorizeImages(false);
    };
    aDrawLayer(aLight, isFlashing);
    // The glow belongs between the two layers: over the light, under the top. It starts after
    // state 13, so it never coincides with the flash.
    if (mBarState > 13 && aLight != nullptr) {
      g->PushState();
      g->SetDrawMode(1);
      g->SetColorizeImages(true);
      // The glow repeats every 255 updates; the difference is taken in 64 bits for saved counts far apart.
      const int aGlowTick = int((int64_t(mUpdateCount) - mBarFlashDoneTick) % 255);
      // The strength depends only on the place within the cycle: 300 updates after
      // mBarFlashDoneTick the tick is 45, the same as after 45.
      g->SetColor(White(BorlLib::GetAlphaFromUpdateCount(aGlowTick, 255)));
      g->DrawImage(aLight, aBarX, aBarY, TRect<int>(0, 0, aShown, aLight->GetHeight()));
      g->PopState();
    }
    aDrawLayer(aTop, isFlashing);
  }

  if (isGauntlet) {
    DrawAtManifestOffsets(mApp, g, IMAGE_GAUNTLET_MAIN_BAR_MENU_BUTTON_ID);
    // The challenge panel is drawn from the board's overlay pass.
    if (mBoard != nullptr) mBoard->DeferOverlay(1);
  }

  // The figures around the bar and the gold ball belong to ordinary levels only. Their order
  // matters from here on, as each piece covers those drawn before it.
  if (isBossFight || isGauntlet) return;
  DrawImageAt(g, IMAGE_GUI_GINGER_C_ID, Scale(mApp, 243), 0);
  DrawImageAt(g, IMAGE_GUI_GINGER_B_ID, ScaleF(mApp, mSlider1X), Scale(mApp, 5));
  DrawImageAt(g, IMAGE_GUI_FRED_D_ID, Scale(mApp, 513), 0);
  DrawImageAt(g, IMAGE_GUI_FRED_C_ID, ScaleF(mApp, mSlider2X), Scale(mApp, 4));
  DrawImageAt(g, IMAGE_GUI_FRED_B_ID, ScaleF(mApp, mSlider3X), Scale(mApp, 10));

  Image* aGoldBall = GetImageById(IMAGE_GUI_GOLD_BALL_ID);
  // The ball rides the bar's end only through state 7; from state 8 on the bar is at full width
  // without it.
  if (aGoldBall != nullptr && mTimeLeft < 0 && mBarState <= 7 && mGoldBallScale > 0) {
    const int w = BorlLib::TruncToInt(float(aGoldBall->GetCelWidth()) * mGoldBallScale);
    const int h = BorlLib::TruncToInt(float(aGoldBall->GetCelHeight()) * mGoldBallScale);
    // However full the bar, the ball stops where the bar's run ends.
    const int anEdge = std::min(Scale(mApp, 260), aShown) + aBarX - aGoldBall->GetWidth() / 2;
    // At offset 0 the ball sits 14 layout units left of the edge, and an offset of 14 cancels
    // that.
    const float aShift = mApp != nullptr ? mApp->ScaleNum(mGoldBallOffset - 14.0f) : mGoldBallOffset - 14.0f;
    const int x = BorlLib::TruncToInt(float(anEdge) + aShift);
    // Uses the scaled height, so the ball stays centred on the bar while it grows: a bar 30 high
    // and a ball 20 high leave 5 above it.
    const int y = aBarY + ((aTop != nullptr ? aTop->GetHeight() : 0) - h) / 2;
    g->DrawImageCel(aGoldBall, TRect<int>(x, y, w, h), mGoldBallCel);
  }
  // These two pieces come last so that they cover the ball where it passes behind them.
  DrawImageAt(g, IMAGE_GUI_GINGER_A_ID, Scale(mApp, 201), 0);
  DrawImageAt(g, IMAGE_GUI_FRED_A_ID, Scale(mApp, 542), 0);
}

void Level::DrawGauntletUI(Graphics* g) {
  DrawAtManifestOffsets(mApp, g, IMAGE_GAUNTLET_MAIN_BAR_BONUS_OFF_ID);
  if (Image* aBonus = GetImageById(IMAGE_GAUNTLET_MAIN_BAR_BONUS_ON_ID); aBonus != nullptr) {
    // The lit image is cut from the left over the unlit one: progress 0.25 of an image 200 wide
    // shows 50 pixels.
    const int aWidth = BorlLib::TruncToInt(mMultProgress * float(aBonus->GetWidth()));
    g->DrawImage(aBonus, DownScale(mApp, ImgXOfs(IMAGE_GAUNTLET_MAIN_BAR_BONUS_ON_ID) - 160),
                 DownScale(mApp, ImgYOfs(IMAGE_GAUNTLET_MAIN_BAR_BONUS_ON_ID)),
                 TRect<int>(0, 0, aWidth, aBonus->GetHeight()));
  }
  DrawImageAt(g, IMAGE_GAUNTLET_MAIN_BAR_FRAME_ID, Scale(mApp, -80), 0);

  // The warning flash rises to full strength at 128 and falls again.
  const int64_t aStrength = BorlLib::TruncToInt(mCountdownFlash);
  // For example 64 gives 128, 128 gives 256 cut to 255, 200 gives 110, and 255 or more gives 0.
  // The 64-bit type keeps the doubling from overflowing.
  const int aFlash =
      int(std::clamp<int64_t>(aStrength <= 128 ? 2 * aStrength : (255 - aStrength) * 2, 0, 255));
  if (mCountdownFlash > 0) {
    g->SetColorizeImages(true);
    g->SetColor(White(aFlash));
    DrawAtManifestOffsets(mApp, g, IMAGE_GAUNTLET_MAIN_BAR_TIMER_FLASH_ID);
    DrawAtManifestOffsets(mApp, g, IMAGE_GAUNTLET_MAIN_BAR_WARNING_ID);
    g->SetColorizeImages(false);
  }

  const LevelMgr* aLevels = mApp != nullptr ? mApp->GetLevelMgr() : nullptr;
  const int aLimit = aLevels != nullptr ? aLevels->mGauntletSessionLength : 0;
  // Once the time played passes the session length the clock stays at 0 instead of going negative.
  // Without a level manager the length is 0, so it shows 0 as well.
  const int aRemaining = int(std::clamp<int64_t>(int64_t(aLimit) - mGauntletTime, 0, INT_MAX));
  const FaynString aClock = BorlLib::UpdateToTimeStr(aRemaining, false, 2);
  Font* aFont = GetFontById(FONT_CCBATTLECRY40_ID);
  g->SetFont(aFont);
  g->SetColor(Color(192, 230, 99));
  const int aFontHeight = aFont != nullptr ? aFont->GetHeight() : 0;
  const int x = DownScale(mApp, 76);
  const int y = DownScale(mApp, 78) + (DownScale(mApp, 35) - aFontHeight) / 2;
  const int aWidth = DownScale(mApp, 141);
  g->WriteString(aClock, x, y, aWidth, 0);
  // The red copy lies exactly over the green text with the flash as its opacity, so the clock
  // blends towards red and back.
  if (aFlash > 0) {
    g->SetColor(Color(255, 0, 0, aFlash));
    g->WriteString(aClock, x, y, aWidth, 0);
  }
}

void Level::DrawGunPoints(Graphics* g) {
  Image* aPad = GetImageById(IMAGE_LILLYPAD_ID);
  // A single gun point has no lily pad.
  const int aPads = mNumGunPoints > 1 ? std::min(mNumGunPoints, kMaxGunPoints) : 0;
  for (int i = 0; i < aPads; ++i) {
    const int px = Scale(mApp, mGunPointX[i]);
    const int py = Scale(mApp, mGunPointY[i]);
    const bool isCurrent = i == mCurGunPoint;
    // A level's own pad image needs two cels: 1 for the pad the frog is on, 0 for the others. It
    // replaces the shared pad with its shadow and highlight.
    if (Image* anOwn = mLillyPadImages[i].mImage; anOwn != nullptr) {
      DrawCelCentred(g, anOwn, px + gScreenShakeX, py + gScreenShakeY, isCurrent ? 1 : 0);
      continue;
    }
    if (aPad == nullptr) continue;
    g->SetColorizeImages(true);
    // A half-transparent black copy, shifted 3 layout units right and down, serves as the shadow
    // and must be drawn before the pad.
    g->SetColor(Color(0, 0, 0, 128));
    DrawCelCentred(g, aPad, px + Scale(mApp, 3), py + Scale(mApp, 3), 0);
    g->SetColorizeImages(false);
    DrawCelCentred(g, aPad, px, py, 0);
    // The shared image is drawn with cel 0 for each pad, so the current one is marked by a second,
    // grey-tinted pass in draw mode 1.
    if (isCurrent) {
      g->SetDrawMode(1);
      g->SetColorizeImages(true);
      g->SetColor(Color(128, 128, 128));
      DrawCelCentred(g, aPad, px, py, 0);
      g->SetDrawMode(0);
      g->SetColorizeImages(false);
    }
  }
  // Runs even when no pad was drawn, and comes last so that the scene covers the pads.
  DrawFinalBossScene(g);
}

}  // namespace Fayn
