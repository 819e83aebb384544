// The board's frame: what it draws in each game state, in which order, and which overlay pass it asks for;
// the boss death's screen with the adventure's win screen, the lives and level windows, the challenge's
// start and end texts, the score counter, and the copy of the last presented frame.
#include "BorlLib/TimeUtils.h"
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Board/EndLevelExplosion.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Effects/FrogFlyOff.h"
#include "Corvane/Effects/MultiplierBallEffect.h"
#include "Corvane/Effects/ShadowCanopy1.h"
#include "Corvane/Effects/WaterEffect1.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/Credits.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/BonusText.h"
#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Renderer/D3DInterface.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "Veltrix/Capture.h"

#include <algorithm>
#include <cstdint>

namespace Fayn {

namespace {

// The alphas the frame compares against full cover.
constexpr float kCoverTolerance = 0.000001f;

bool AtLeastOpaque(float theAlpha) { return theAlpha >= 255.0f - kCoverTolerance; }

// Without an app there is no scale to ask for, so n comes back unchanged.
int DownScale(const GameApp* theApp, int n) { return theApp != nullptr ? theApp->DownScaleNum(n) : n; }

// A null image is skipped, so an image that isn't loaded leaves a gap in the frame and the rest
// still draws.
void DrawImageAt(Graphics* g, Image* theImage, int x, int y) {
  if (theImage != nullptr) g->DrawImage(theImage, x, y);
}

// Where the manifest places the image (its offsets are in the wide high-resolution layout), moved down by
// theDown.
void DrawAtManifest(const GameApp* theApp, Graphics* g, ResourceId theId, int theDown = 0) {
  // The 160 comes off before scaling and only from x: a manifest x of 160 lands at 0. theDown is
  // added after scaling, so it must already be in screen units.
  DrawImageAt(g, GetImageById(theId), DownScale(theApp, ImgXOfs(theId) - 160),
              DownScale(theApp, ImgYOfs(theId)) + theDown);
}

// A missing font counts as height 0, so the line below it is placed without a step down for that
// font.
int FontHeight(Font* theFont) { return theFont != nullptr ? theFont->GetHeight() : 0; }

// Scales by theScale about (cx, cy) on the context's 3D object; false (nothing pushed) without one.
bool PushScaleAbout(Graphics* g, float theScale, float cx, float cy) {
  // The centre is moved to the origin, scaled there and moved back, so (cx, cy) stays put: with cx
  // 400 and a scale of 1.5, x 500 goes to 100, then 150, then 550. On true the caller owes one
  // PopTransform on the same 3D object; on false it must not pop.
  Graphics3D* a3D = g->Get3D();
  if (a3D == nullptr) return false;
  FaynTransform2D aTransform;
  aTransform.Translate(-cx, -cy);
  aTransform.Scale(theScale, theScale);
  aTransform.Translate(cx, cy);
  a3D->PushTransform(aTransform, true);
  return true;
}

}  // namespace

bool Board::CreditsCoverScreen() const {
  const Credits* aCredits = mApp != nullptr ? mApp->mCredits : nullptr;
  return aCredits != nullptr && AtLeastOpaque(aCredits->mFadeAlpha);
}

// Draw uses this to leave out the playfield and the level's own drawing. The iron frog win counts
// only once its alpha is full, since until then the board shows through it.
bool Board::ScreenCovered() const {
  return CreditsCoverScreen() || (mShowingIronFrogWin && AtLeastOpaque(mIronFrogWinAlpha));
}

// Draw lowers mDeferredEndGameDraws before it asks this, so a count of 1 is already 0 here and no
// longer asks for the pass by itself.
bool Board::WantsOverlay() const {
  return IsPaused() || mDeferredEndGameDraws != 0 || mDeferredEndGame || mGauntletEndButton1 != nullptr ||
         mEndTorchFadeAlpha >= 1 || mWhiteFlashAlpha >= 1 || mShowDifficultyDebug || mShowBossDebug ||
         !mTips.empty() || (mLevelTransition != nullptr && !mLevelTransition->IsDone()) || mDoingIntros ||
         mIntroBlackAlpha > 0;
}

// Hidden while the statistics screen is up: a transition shows it only while sliding, for iron frog,
// before a statistics pass has begun closing, or while a pass without statistics opens again.
bool Board::ShowsHeadsUpDisplay() const {
  if (mLevelTransition == nullptr || mTransitionSliding || IronFrogMode()) return true;
  if (mLevelTransition->mRevealsStats) return mLevelTransition->GetState() <= 0;
  return !mLevelTransition->IsDone() && mLevelTransition->GetState() == 2;
}

void Board::Draw(Graphics* g) {
  if (g == nullptr) return;
  // The count stands still while a dialog is open. It is lowered ahead of the early returns below,
  // so it also runs during the first-run intro and in frames left to the overlay.
  if (mDeferredEndGameDraws >= 1 && (mApp == nullptr || mApp->GetDialogCount() == 0)) --mDeferredEndGameDraws;

  if (mFirstRunIntro) {
    const bool isJumpingOut = mFrogFlyOff != nullptr && mFrogFlyOff->mJumpingOut;
    // Drawn back to front: the water picture on the bottom edge, the water effect, the background
    // over both, then the canopy. Once the curve reaches 1 these layers stop, though the rest of
    // the board stays hidden until the frog is no longer jumping out.
    if (double(mIntroCurve[0]) < 1.0 && isJumpingOut) {
      DrawImageAt(g, mIntroWaterImage, ScaleNum(-80), mHeight - ImageHeight(mIntroWaterImage));
      if (mIntroWater != nullptr) mIntroWater->DrawPriority(g, 0);
      DrawImageAt(g, mIntroBkgImage, ScaleNum(-80), 0);
      if (mIntroCanopy != nullptr) mIntroCanopy->DrawPriority(g, 0);
    }
    DeferOverlay(1000);
    // The return depends on the jump alone, not on the curve, so while the frog jumps out nothing
    // below is drawn, and the overlay has already been asked for.
    if (isJumpingOut) return;
  }

  const bool isCovered = ScreenCovered();
  // A covered screen skips this request, but the boss death and transition curve checks further
  // down can still ask for the overlay. While mFocusRegainedDelay is 1 or more the early return is
  // held off, and the board draws beneath the overlay too.
  if (!isCovered && WantsOverlay()) {
    DeferOverlay(1);
    // The map intro and the finished challenge screen are the overlay's alone.
    if (mFocusRegainedDelay < 1 &&
        (mDoingIntros || (mGauntletEndButton1 != nullptr && mGauntletEndAlpha >= 255.0f)))
      return;
  }

  // In state 4 the boss death screen's black has alpha min(mStateCount, 255), so from a count of
  // 255 it is opaque and the playfield under it would be wasted work.
  const bool isPlayfieldHidden = isCovered || (mGameState == 4 && mStateCount > 254) ||
                                 (mGameState == 11 && mBossIntroMotion[0] >= 255.0f);
  if (!isPlayfieldHidden) {
    bool isZoomed = false;
    // Only a quarter of the curve's excess over 1 reaches the playfield: a value of 2.0 gives a
    // scale of 1.25. Without 3D the playfield is drawn unzoomed.
    const double aStatsZoom = double(mStatsCurve[0]);
    if (gIs3D && aStatsZoom > 1.0)
      isZoomed = PushScaleAbout(g, float(1.0 + (aStatsZoom - 1.0) * 0.25),
                                g->mTranslateX + float(ScaleNum(870)), float(ScaleNum(175)));
    // With the finished challenge screen at full alpha, this point is reached only while
    // mFocusRegainedDelay holds off the return above, so the test is needed here as well.
    if (mGauntletEndButton1 == nullptr || mGauntletEndAlpha < 255.0f) DrawPlaying(g);
    // The pop must match the push, or the zoom would carry over to the texts and windows drawn
    // after the playfield.
    if (isZoomed) g->Get3D()->PopTransform();
  }

  // An explosion waits out its own delay before it shows, so those in the list can start one after
  // another.
  if (mGameState == 12)
    for (EndLevelExplosion* anExplosion : mEndLevelExplosions)
      if (anExplosion->mDelay <= 0 && anExplosion->mEffect != nullptr) anExplosion->mEffect->Draw(g);

  g->SetFont(FONT_MAIN22);
  g->SetColor(Color::White);
  if (gShowText && !DisplayingEndOfLevelStats() && !IsPaused())
    for (BonusTextElement& aText : mBonusTexts)
      if (aText.mText != nullptr) aText.mText->Draw(g);

  if (mGameState != 4 && mGameState != 11 && !isCovered && mLevel != nullptr && ShowsHeadsUpDisplay())
    mLevel->DrawUI(g);

  // Set again because the texts and the level's interface drew on the same context and may have
  // left another font or colour.
  g->SetFont(FONT_MAIN22);
  g->SetColor(Color::White);
  if (!IsPaused())
    for (MultiplierBallEffect* anEffect : mMultiplierBallEffects) anEffect->Draw(g);

  // The board keeps no name of the debug curve file, so the notice stands alone.
  if (gDebugCurveData != nullptr && mLevel != nullptr)
    g->DrawString(L"DEBUG POWERUP FREQUENCY FILE IN USE: ", g->StringWidth(mLevel->mDisplayName) + 50,
                  mHeight);

  if (!isCovered && mLevel != nullptr) mLevel->DrawToplevel(g);

  // This asks about the credits alone, not isCovered: the iron frog win screen is itself drawn by
  // DrawStateScreen and would vanish on reaching full alpha if isCovered were used.
  if (!CreditsCoverScreen()) {
    DrawStateScreen(g);
    DrawWindowsAndChallengeTexts(g);
    if (mBossDeathFade > 0) DeferOverlay(5);
  }

  // Asked for whatever covers the screen, as long as the curve has its data and has not triggered
  // yet.
  if (mTransitionCurve[1].mRamp == CurvedVal::RAMP_CURVEDATA && !mTransitionCurve[1].HasBeenTriggered())
    DeferOverlay(0);
}

void Board::DrawStateScreen(Graphics* g) {
  switch (mGameState) {
    case 7:
      // Fades to black over 255 updates and back over the next 255: a count of 100 gives alpha
      // 100, 300 gives 210, and 510 gives 0. Later counts go negative and FillScreenBlack clamps
      // them to 0.
      FillScreenBlack(g, mStateCount <= 255 ? mStateCount : 510 - mStateCount);
      return;
    case 11:
      DrawBossIntro(g);
      return;
    case 8:
      DrawBoss6FakeCredits(g);
      return;
    case 9:
      DrawBoss6StoneHeadBurst(g);
      return;
    case 10:
      DrawBoss6DarkFrog(g);
      return;
    default:
      break;
  }
  // States 7 to 11 have returned by now, so they take precedence over the iron frog win, which in
  // turn takes precedence over the boss death. State 3 keeps the death screen behind the credits
  // until these are opaque and Draw stops calling here.
  if (mShowingIronFrogWin)
    DrawIronFrogWin(g);
  else if (mGameState == 4 || (mGameState == 3 && mApp != nullptr && mApp->mCredits != nullptr))
    DrawBossDeathScreen(g);
}

void Board::FillScreenBlack(Graphics* g, int theAlpha) {
  // Callers may pass alphas outside 0 to 255, and some do, since the clamp here bounds them.
  g->SetColor(Color(0, 0, 0, std::clamp(theAlpha, 0, 255)));
  // Starts 80 units left of the board and is 160 wider, so the side strips of a wide display go
  // black as well.
  g->WinFillRect(ScaleNum(-80), 0, mWidth + ScaleNum(160), mHeight);
}

void Board::DrawBossDeathScreen(Graphics* g) {
  FillScreenBlack(g, std::min(mStateCount, 255));
  Boss* aBoss = mLevel != nullptr ? mLevel->mBoss : nullptr;
  // True only with a level and a boss, which is why aBoss is used below without another check.
  const bool isBossShown = aBoss != nullptr && mLevel->mShowBoss;
  const bool isFinalLevel = mLevel != nullptr && mLevel->mFinalLevel;
  // On the final level the background goes once the death screen has been clicked, except while
  // the vortex opens. On other levels it stays for as long as the boss is shown.
  if (aBoss != nullptr && ((isBossShown && !isFinalLevel) || !mBossDeathClicked || mVortexOpening))
    aBoss->DrawDeathBGTikis(g);
  // The frog sits still here until the click, the jump or the fly-off. During the jump
  // DrawDeathFrogJump draws it, so drawing it here too would show it twice.
  if (!mBossDeathClicked && !mBossFrogJumping && mFrogFlyOff == nullptr && mGun != nullptr) mGun->Draw(g, 0);
  if (isBossShown) {
    // The boss is dropped at the poof's frame 96 and not at the start of the jump. If there is no
    // poof effect the boss stays drawn.
    const bool isPoofed = mBossFrogJumping && mBossPoofFX != nullptr && mBossPoofFX->mFrameNum >= 96.0f;
    if (!isPoofed) aBoss->Draw(g);
    // During the jump the text's alpha falls by 25 a count: 155 at count 4, 5 at 10 and 0 from 11
    // on. Outside the jump -1 is passed, which the fade itself cannot produce.
    aBoss->DrawDeathText(g, mBossFrogJumping ? std::max(255 - 25 * mBossFrogJumpCount, 0) : -1);
  }
  if (mBossFrogJumping) DrawDeathFrogJump(g);

  // Only the last line's alpha is tested, so the win screen waits for that line. With no boss or
  // no lines there is nothing to wait for.
  const bool areTextsShown =
      aBoss == nullptr || aBoss->mDeathText.empty() || aBoss->mDeathText.back().mAlpha >= 254.0f;
  if (areTextsShown && isFinalLevel && mBossDeathClicked) DrawAdventureWin(g);
}

// The poof where the boss stood, then the frog leaping: it swells to 1.5 and back to 1 over the jump.
void Board::DrawDeathFrogJump(Graphics* g) {
  if (mBossPoofFX != nullptr && mBossPoofFX->IsActive()) {
    // The effect draws on the shared context, so the state is saved around it to keep its changes
    // from the frog drawn next.
    g->PushState();
    mBossPoofFX->Draw(g);
    g->PopState();
  }
  // Once a fly-off exists it draws the frog in place of the gun, so only one of the two shows.
  if (mFrogFlyOff != nullptr) {
    mFrogFlyOff->Draw(g);
    return;
  }
  if (mGun == nullptr) return;
  const float aHalf = float(END_BOSS_FROG_JUMP_TIME / 2);
  const float aJump = float(mBossFrogJumpCount);
  // With a jump time of 100 the half is 50: count 25 gives 1.25, 50 gives 1.5, 75 gives 1.5 + 0.5
  // * 25 / -50 = 1.25, and 100 gives 1.
  const float aScale = aJump <= aHalf ? 1.0f + 0.5f * aJump / aHalf : 1.5f + 0.5f * (aJump - aHalf) / -aHalf;
  bool isPushed = false;
  // Past the jump time the formula would keep shrinking the frog below 1, so it is then drawn
  // unscaled, as it is without 3D.
  if (gIs3D && mBossFrogJumpCount <= END_BOSS_FROG_JUMP_TIME && mApp != nullptr)
    isPushed = PushScaleAbout(g, aScale, float(mApp->mWidth / 2), float(mApp->mHeight / 2));
  mGun->Draw(g, 0);
  if (isPushed) g->Get3D()->PopTransform();
}

void Board::DrawAdventureWin(Graphics* g) {
  // The vortex is drawn until the win picture has fully faded in. The picture is drawn opaque over
  // it from the start of the fade, and the fade itself is done by black on top.
  if (mWinFadeAlpha < 255.0f) DrawVortex(g, true);
  if (mWinFadeAlpha > 0) {
    DrawImageAt(g, IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_BKGRND, ScaleNum(-80), 0);
    if (IsHardAdventureMode())
      DrawImageAt(g, IMAGE_BOSS_DARKFROG_BURGER, DownScale(mApp, 927), DownScale(mApp, 176));
    else
      DrawAtManifest(mApp, g, IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_MS_VIMU_ID);
    // The door moves down by mWinDoorY while its mask stays in place. The mask must come after the
    // door to cover the part that slides behind it.
    DrawAtManifest(mApp, g, IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_DOOR_ID, int(mWinDoorY));
    DrawAtManifest(mApp, g, IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_DOOR_MASK_ID);
    if (PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME != nullptr) PIEFFECT_NONRESIZE_LS_TIKITORCH_FLAME->Draw(g);
    // The black thins as the fade rises: a fade of 55 leaves black at 200. At 255 the fill is
    // skipped altogether.
    if (mWinFadeAlpha < 255.0f) FillScreenBlack(g, 255 - int(mWinFadeAlpha));
  }

  g->PushState();
  g->SetColor(White(int(mWinButtonAlpha)));
  // Images take the button's alpha only when colorized, which is needed just while it is below
  // full. The PopState at the end undoes both the colour and the colorizing.
  if (mWinButtonAlpha < 255.0f) g->SetColorizeImages(true);
  DrawAtManifest(mApp, g, IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_CONGRATS_ID);
  DrawAtManifest(mApp, g, IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_SECRET_ID);
  // The box that tells of the heroic adventure, until the adventure has been finished twice.
  const AdvModeVars* aVars = AdvVarsOf(this);
  if (!IsHardAdventureMode() && (aVars == nullptr || aVars->mBossWins[AdvModeVars::kNumZones - 1] <= 1))
    DrawAtManifest(mApp, g, IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_UPPERBOX_ID);
  DrawAtManifest(mApp, g, IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_LOWERBOX_ID);
  if (mBossDeathButton != nullptr) DrawAtManifest(mApp, g, IMAGE_BOSS_DARKFROG_ADVENTURE_WIN_BUTTONFRAME_ID);

  const LevelMgr* aMgr = LevelMgrOf(this);
  // Widened before the multiplication so that it cannot overflow an int: 100,000 points for each
  // of 30,000 lives is 3,000,000,000, which the clamp below shows as 2,147,483,647.
  const int64_t aLifePoints = int64_t(aMgr != nullptr ? aMgr->mBeatGamePointsForLife : 0) * mAdvWinLives;
  const int aX = DownScale(mApp, 1226);
  g->SetFont(FONT_SHAGLOUNGE45YELLOW);
  g->DrawString(BorlLib::UpdateToTimeStr(mAdvWinTime, true, 2), aX, DownScale(mApp, 824));
  g->DrawString(CommaSeperate(mAdvWinScore), aX, DownScale(mApp, 890));
  g->DrawString(StrFormat(LocalizedFormat(85, L"+%s").c_str(),
                          CommaSeperate(int(std::clamp<int64_t>(aLifePoints, INT32_MIN, INT32_MAX))).c_str()),
                aX, DownScale(mApp, 950));
  g->SetFont(FONT_SHAGLOUNGE45RED);
  // Only the shown count stops at 99. The points above use the real number, so 120 lives read x99
  // but are paid as 120.
  g->DrawString(StrFormat(LocalizedFormat(86, L"x%d").c_str(), std::min(mAdvWinLives, 99)),
                DownScale(mApp, 1114), DownScale(mApp, 950));
  if (mAdvWinBonus > 0)
    g->DrawString(CommaSeperate(mAdvWinBonus), DownScale(mApp, 1280), DownScale(mApp, 1046));
  g->PopState();
}

void Board::DrawWindowsAndChallengeTexts(Graphics* g) {
  const int anEndSequence = mLevel != nullptr ? mLevel->mEndSequence : -1;
  const bool hasBoss = mLevel != nullptr && mLevel->mBoss != nullptr;
  const bool isFinalBossLevel = mLevel != nullptr && mLevel->IsFinalBossLevel();
  // This test also guards DrawBottomWindows, which uses mLevel without checking it. Any new caller
  // must make sure a level is loaded.
  if (mLevel != nullptr && !isFinalBossLevel && mFakeCredits == nullptr && anEndSequence != 5 &&
      anEndSequence != 3) {
    BorlLib::FwooshImage& aLevelEnd = mFwooshImages[2];
    if (mGameState == 12 && aLevelEnd.mImage != nullptr && aLevelEnd.mAlpha > 0 && !IronFrogMode() &&
        !mGauntletMode && !hasBoss && !DisplayingEndOfLevelStats())
      aLevelEnd.Draw(g);
    if (mGameState != 11 && !mBossDeathClicked && !(mGameState == 4 && anEndSequence == 5))
      DrawBottomWindows(g);
  }

  // The start text has priority for the first 300 updates, and the end texts can show only after
  // them or in state 2. The limit also keeps DrawChallengeStart's alpha above 0.
  if (mGauntletMode && mStateCount < 300 && mGameState != 2)
    DrawChallengeStart(g);
  else if (mGauntletMode && mGauntletEndDelay >= 0 && mGauntletEnded && mGauntletTimeLeftAlpha <= 0)
    DrawChallengeEnd(g);
}

void Board::DrawBottomWindows(Graphics* g) {
  g->SetFont(FONT_MAIN22);
  g->SetColor(Color(0, 0, 0, 128));
  const DDInterface* aDisplay = mApp != nullptr ? mApp->mDDInterface : nullptr;
  const bool isWide =
      aDisplay != nullptr && aDisplay->mAspect.mNumerator != 4 && aDisplay->mAspect.mDenominator != 3;
  // On a wide display the left windows begin 80 units outside the board, and the level label
  // further down is moved 80 out on the right to match.
  int anX = isWide ? ScaleNum(-80) : 0;
  const int aY = (mApp != nullptr ? mApp->mHeight : mHeight) - ScaleNum(25);
  const int aFirstWidth = mGauntletMode ? ScaleNum(70) : ScaleNum(65);
  const bool isTargetMode = mShowTargets && mAdventureMode && !mGauntletMode && !IronFrogMode();
  // Widens the lives window to make room for the time left, which is written in the same window to
  // the right of the lives.
  const int anExtra = isTargetMode ? ScaleNum(35) : 0;
  const Boss* aBoss = mLevel->mBoss;
  Image* aScreen = IMAGE_GUI_LIVES_WINDOW_SCREEN;
  Image* aRim = IMAGE_GUI_LIVES_WINDOW_RIM;

  if (!IronFrogMode()) {
    if (!mGauntletMode && (aBoss == nullptr || aBoss->GetHP() <= 0)) {
      // The window is placed by its right edge, at 65 units or 100 with the time, and whatever is
      // wider than that runs off the left of the screen. So one picture serves both widths.
      const int aRight = anX + aFirstWidth + anExtra;
      DrawImageAt(g, aScreen, aRight - ImageWidth(aScreen), mHeight - ImageHeight(aScreen));
      DrawImageAt(g, aRim, aRight - ImageWidth(aRim), mHeight - ImageHeight(aRim));
      DrawImageAt(g, IMAGE_GUI_FROGLIFE, anX, aY + ScaleNum(1));
      // The frog in the gun is not counted.
      g->SetColor(Color::White);
      // Three lives read x2. The clamp keeps 0 lives from reading x-1 and stops the count at 99.
      g->DrawString(StrFormat(LocalizedFormat(87, L"x%d").c_str(), std::clamp(GetNumLives() - 1, 0, 99)),
                    anX + ImageWidth(IMAGE_GUI_FROGLIFE) + ScaleNum(6), aY + ScaleNum(20));
    } else if (mShowTargets && aBoss == nullptr) {
      // With no boss, the test above fails only in challenge mode, so these targets take the place
      // of the lives there. The window's right edge follows the width of the text.
      const FaynString aText = StrFormat(LocalizedFormat(88, L"Challenge: %s  Ace: %s").c_str(),
                                         CommaSeperate(mLevel->mChallengePoints).c_str(),
                                         CommaSeperate(mLevel->mAceChallengePoints).c_str());
      DrawImageAt(g, aScreen, anX + g->StringWidth(aText) - ImageWidth(aScreen) + DownScale(mApp, 6),
                  mHeight - ImageHeight(aScreen));
      g->SetColor(Color::White);
      g->DrawString(aText, anX, aY + ScaleNum(20));
    }
  }

  // During the statistics the lives or targets stay, while the time and the level label are left
  // out.
  if (DisplayingEndOfLevelStats()) return;
  if (isTargetMode && aBoss == nullptr) {
    anX += aFirstWidth;
    // In state 12 the time is taken from the level's statistics, so it stands still while the end
    // of the level plays out.
    int anElapsed = mGameState == 12 ? mLevelStats.mTimePlayed : mStateCount - mPlayStartCount;
    // Rounded down to whole hundreds so the display steps once every 100 updates: 1,234 becomes
    // 1,200, and a par of 6,000 leaves 4,800.
    anElapsed = anElapsed / 100 * 100;
    g->SetColor(Color(255, 255, 0));
    g->DrawString(BorlLib::UpdateToTimeStr(mLevel->mParTime - anElapsed, false, 2), anX + ScaleNum(-3),
                  aY + ScaleNum(20));
  }
  if (aBoss != nullptr || mShowingIronFrogWin) return;
  FaynString aText;
  if (mLevel->mIronFrog && mGauntletMode)
    aText = StrFormat(LocalizedFormat(89, L"Iron Frog %d").c_str(), mLevel->mNumInZone);
  else if (mLevel->mIronFrog)
    aText = StrFormat(LocalizedFormat(90, L"%d of 10").c_str(), mLevel->mNumInZone);
  else
    aText = StrFormat(LocalizedFormat(91, L"Level %d").c_str(), int(AbsoluteLevel(mLevel)));
  const int aWidth = g->StringWidth(aText) + ScaleNum(2);
  // The label is aligned to the right edge, so a longer text pushes its start, and the window
  // behind it, further left.
  const int aLeft = mWidth + (isWide ? ScaleNum(80) : 0) - aWidth;
  DrawImageAt(g, aScreen, aLeft - DownScale(mApp, 10), mHeight - ImageHeight(aScreen));
  DrawImageAt(g, aRim, aLeft - DownScale(mApp, 10), mHeight - ImageHeight(aRim));
  g->SetColor(Color::White);
  g->DrawString(aText, aLeft + ScaleNum(1), aY + ScaleNum(20));
}

// "CHALLENGE!" drifts up the screen and fades over the level's first 300 updates.
void Board::DrawChallengeStart(Graphics* g) {
  const int aLeft = 300 - mStateCount;
  g->SetFont(FONT_SHAG_55);
  // Opaque until 127 updates are left, then fading by 2 an update: 127 left gives 254, 50 left
  // gives 100.
  g->SetColor(White(aLeft > 127 ? 255 : 2 * aLeft));
  // Rises half a unit per update from the middle: on a height of 600 it starts at 300 and is at
  // 150 by count 299.
  int aY = int(float(mHeight) / 2.0f - 0.5f * float(mStateCount));
  g->WriteString(LocalizedText(92, L"CHALLENGE!"), 0, aY, mWidth, 0);
  // The negative step pulls the second line up into the first line's height, so the two sit closer
  // than the font alone would put them.
  aY += FontHeight(FONT_SHAG_55) + DownScale(mApp, -80);
  g->SetFont(FONT_SHAG_25);
  g->WriteString(StrFormat(LocalizedFormat(93, L"Score %s points").c_str(),
                           CommaSeperate(mLevel != nullptr ? mLevel->mChallengePoints : 0).c_str()),
                 0, aY, mWidth, 0);
}

// "TIME!" slides in from the left, the multiplier bonus from the right, and the points rise from below.
void Board::DrawChallengeEnd(Graphics* g) {
  // Fades out over the last 50 of the delay: 25 left gives int(127.5), so 127. The caller lets no
  // negative delay through, so the alpha needs no lower bound.
  const int anAlpha = mGauntletEndDelay > 50 ? 255 : std::min(int(5.1f * float(mGauntletEndDelay)), 255);
  g->SetColor(White(anAlpha));
  // Runs from 0 at a delay of 350 and grows as the delay falls. The three texts start by it, at 0,
  // after 50 and after 100.
  const int aTime = 350 - mGauntletEndDelay;
  int aY = DownScale(mApp, 500);

  g->SetFont(FONT_SHAG_55);
  const FaynString aTimeText = LocalizedText(94, L"TIME!");
  int aMiddle = (mWidth - g->StringWidth(aTimeText)) / 2;
  // Reaches the middle at aTime 10 and is held there by the min: with a middle of 300 it is at 150
  // at aTime 5.
  g->WriteString(aTimeText, std::min(aTime * aMiddle / 10, aMiddle), aY, -1, -1);
  aY += DownScale(mApp, 100);
  if (aTime <= 50) return;

  g->SetFont(FONT_SHAG_25);
  const FaynString aBonusText =
      StrFormat(LocalizedFormat(95, L"MULTIPLIER BONUS: +%d%%").c_str(), mScoreMultiplier);
  aMiddle = (mWidth - g->StringWidth(aBonusText)) / 2;
  // With a width of 800 and a middle of 200 it moves 40 an update, so it stands at 760 at aTime 51
  // and stops at 200 from 65 on.
  g->WriteString(aBonusText, std::max(mWidth - (aTime - 50) * aMiddle / 5, aMiddle), aY, -1, -1);
  aY += FontHeight(FONT_SHAG_25);
  if (aTime <= 100) return;

  // In single precision, as the challenge's end adds the bonus to the score.
  const float aPoints = float(mScore) * (float(mScoreMultiplier) / 100.0f);
  // Converting a float beyond int's range is undefined, and 2147483520 is the largest float that
  // still fits, so the clamp comes before the cast.
  const FaynString aPointsText =
      StrFormat(LocalizedFormat(96, L"+%s points").c_str(),
                CommaSeperate(int(std::clamp(aPoints, -2147483648.0f, 2147483520.0f))).c_str());
  aMiddle = (mWidth - g->StringWidth(aPointsText)) / 2;
  // Comes up from the bottom edge to the line under the bonus: with a height of 600 and aY 300 it
  // climbs 20 an update and arrives after 15.
  int aRise = std::max(mHeight - (aTime - 100) * aY / 15, aY);
  // In the last 20 of the delay the points leave upwards by 40 an update: 10 left puts them 400
  // higher, while the alpha fades.
  if (mGauntletEndDelay < 20) aRise -= (20 - mGauntletEndDelay) * 40;
  g->SetColor(White(anAlpha));
  g->WriteString(aPointsText, aMiddle, aRise, -1, -1);
}

void Board::DrawRollerScore(Graphics* g) {
  if (mRollerScore != nullptr && g != nullptr) mRollerScore->Draw(g);
}

// The last presented frame at the display's own size, taken on the main thread between frames. Without a
// present to read (none yet, or another thread) the old capture goes and none replaces it, so the
// transition's hole effect is left out.
void Board::GetScreenCapture() {
  // The old capture is deleted and cleared before any of the returns below, so a failed attempt
  // leaves null and not a dangling pointer. Pointers to it kept elsewhere are invalid after this
  // call.
  delete mScreenCapture;
  mScreenCapture = nullptr;
  const DDInterface* aDisplay = mApp != nullptr ? mApp->mDDInterface : nullptr;
  if (aDisplay == nullptr || aDisplay->mDisplayWidth <= 0 || aDisplay->mDisplayHeight <= 0) return;
  const int aWidth = aDisplay->mDisplayWidth;
  const int aHeight = aDisplay->mDisplayHeight;

  auto* anImage = new DDImage(mApp->mDDInterface);
  anImage->Create(aWidth, aHeight);
  // Create may not give the size asked for. The capture below is told to write aWidth by aHeight
  // pixels, so a smaller image must not get that far.
  if (anImage->mWidth != aWidth || anImage->mHeight != aHeight) {
    delete anImage;  // larger than an image may be
    return;
  }
  anImage->AddImageFlags(IMAGE_FLAG_TEX_8888);
  uint32_t* aBits = anImage->GetBits();
  // The null test comes first so that the capture gets a real buffer. A failed capture drops the
  // image, so a partly filled one is not kept.
  if (aBits == nullptr || !Veltrix::CaptureLastPresent(UINT(aWidth), UINT(aHeight), aBits)) {
    delete anImage;
    return;
  }
  // The pixels were written straight into the image's buffer, so they are committed before the
  // image is handed to mScreenCapture, which owns it until the next call.
  anImage->CommitBits();
  mScreenCapture = anImage;
}

}  // namespace Fayn
