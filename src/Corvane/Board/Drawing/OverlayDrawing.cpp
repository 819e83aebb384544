// The board's overlay: the layers drawn over every widget of the frame, bottom to top: the challenge's
// interface and results, flashes and fades, the map of the intros, the pause screen or the front tip, the
// level transition's layer, the developer panels, the first-run intro and the hole that opens the next
// level over the frame captured when the transition began.
#include "BorlLib/TimeUtils.h"
#include "Corvane/App/AdvModeVars.h"
#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Board/BoardSupport.h"
#include "Corvane/Board/RollerScore.h"
#include "Corvane/LevelRuntime/DDS.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Corvane/Map/LevelTransition.h"
#include "Corvane/Map/MapScreen.h"
#include "Corvane/Map/VimuTip.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Renderer/RenderEffect.h"
#include "FaynAppFramework/Shell/DDInterface.h"

#include <algorithm>
#include <string>

namespace Fayn {

namespace {

// The pause screen's statistics: labels end left of the column, values start right of it.
constexpr int kValueGap = 20;  // layout units
// The format takes exactly one wide string. It also serves as the fallback text for the localized
// time rows, so a change here alters those too.
const wchar_t* const kValueFormat = L"^85e6c3^%s";

// A colour over the whole board and the side margins of a wide display.
void FillScreen(const GameApp& theApp, Graphics* g, int theWidth, int theHeight, const Color& theColor) {
  // The fill starts 80 layout units left of the board and is 160 wider than it, which leaves 80
  // for the right margin.
  g->SetColor(theColor);
  g->WinFillRect(theApp.ScaleNum(-80), 0, theWidth + theApp.ScaleNum(160), theHeight);
}

void WriteStatRow(Graphics* g, const FaynString& theLabel, const FaynString& theValue, int x, int y,
                  int theValueX) {
  g->WriteString(theLabel, x, y, -1, 1);
  g->WriteString(theValue, theValueX, y, -1, -1);
}

}  // namespace

// Order is what matters here, as a later layer covers the earlier ones. The null test on mApp also
// serves the helpers: DrawIntroMap, DrawPauseScreen, the difficulty panel and the hole effect use
// mApp without testing it again.
void Board::DrawOverlay(Graphics* g, int) {
  if (g == nullptr || mApp == nullptr) return;
  if (GauntletMode() && mLevel != nullptr) mLevel->DrawGauntletUI(g);
  if (mGauntletEndButton1 != nullptr) DrawChallengeResults(g);
  if (mWhiteFlashAlpha > 0) {
    FillScreen(*mApp, g, mWidth, mHeight, Color(255, 255, 255, std::clamp(mWhiteFlashAlpha, 0, 255)));
  }
  // The first-run intro draws the map itself, with its own alpha and zoom, so it is excluded here;
  // otherwise the map would be drawn twice.
  if (mDoingIntros && !mFirstRunIntro) DrawIntroMap(g);
  if (mEndTorchFadeAlpha > 0) {
    FillScreen(*mApp, g, mWidth, mHeight, Black(mEndTorchFadeAlpha));
    // The rocks are drawn again over the black, so they stay visible while the rest of the board
    // fades.
    if (mLevel != nullptr && (mLevel->IsFinalBossLevel() || mLevel->mEndSequence == 2))
      mLevel->DrawDaisRocks(g);
  }
  DrawPauseScreen(g);
  // The fade value is a float that may pass 255, so it is capped before it becomes an alpha.
  if (mBossDeathFade > 0) FillScreen(*mApp, g, mWidth, mHeight, Black(int(std::min(mBossDeathFade, 255.0f))));
  if (mLevelTransition != nullptr && !mLevelTransition->IsDone() && !mTransitionSliding)
    mLevelTransition->DrawOverlay(g);
  if (mShowDifficultyDebug) DrawDifficultyPanel(g);
  if (mShowBossDebug) DrawBossPanel(g);
  if (mFirstRunIntro) DrawFirstRunIntro(g);
  if (mIntroBlackAlpha > 0)
    FillScreen(*mApp, g, mWidth, mHeight, Black(int(std::min(mIntroBlackAlpha, 255.0f))));
  // The hole has to come last: it lays the captured frame over parts of the finished one, and a
  // layer drawn later would cover both.
  DrawHoleEffect(g);
}

// While a zone card's click closes the map, the map zooms into that zone.
void Board::DrawIntroMap(Graphics* g) {
  if (mMapScreen == nullptr) return;
  Graphics3D* a3D = g->Get3D();
  const bool isZooming = mMapScreen->mZooming && a3D != nullptr;
  if (isZooming) {
    // The pivot is the zone's centre brought from art units to the screen, moved along with the
    // map's own x offset and the screen bounds. Scaling about it keeps the zone in place while the
    // map grows around it.
    const TPoint<int> aCenter = MapScreen::GetZoneCenter(mMapScreen->mZone);
    const float cx = float(mApp->DownScaleNum(aCenter.mX) - ScaleNum(80)) + mMapScreen->mMapX -
                     float(mApp->mScreenBounds.mX);
    const float cy = float(mApp->DownScaleNum(aCenter.mY));
    const float aScale = float(mIntroCurve[5].GetOutVal());
    FaynTransform2D aTransform;
    aTransform.Translate(-cx, -cy);
    aTransform.Scale(aScale, aScale);
    aTransform.Translate(cx, cy);
    a3D->PushTransform(aTransform, true);
  }
  // The map is drawn with or without the zoom; the same flag decides the push above and the pop
  // below.
  mMapScreen->Draw(g);
  if (isZooming) a3D->PopTransform();
}

// Three things must agree: something holds the game (a pause or a deferred end of game), no help
// is open, and no sequence or tip has the screen. A true result also guarantees that mLevel is not
// null, which DrawPauseScreen relies on.
bool Board::ShowsPauseScreen() {
  const bool isHeld = mPauseCount != 0 || mDeferredEndGameDraws != 0 || mDeferredEndGame;
  const bool isHelpOpen = mChallengeHelp != nullptr || (mApp != nullptr && mApp->mHelpDialog != nullptr);
  const bool isSequenceUp = mFirstRunIntro || mBossDeathFade > 0 || mGauntletEndButton1 != nullptr ||
                            mDoingIntros || !mTips.empty();
  return isHeld && !isHelpOpen && !isSequenceUp && mLevel != nullptr && mLevel->CanUpdate() &&
         mCheckpoint == nullptr && mLevelTransition == nullptr;
}

void Board::DrawPauseScreen(Graphics* g) {
  // Waiting tips make ShowsPauseScreen return false, so a tip and the pause screen cannot appear
  // together. Only the front tip is drawn; the others wait behind it.
  if (!ShowsPauseScreen()) {
    if (!mTips.empty() && mTips.front() != nullptr) mTips.front()->Draw(g);
    return;
  }
  // The count works as a percentage: 50 gives alpha 127 and 100 gives 255. Multiplying before
  // dividing keeps the integer result from collapsing to 0. With mShowBallsWhilePaused set,
  // DrawPlaying keeps drawing the balls, and this black is left out so they can be seen.
  if (!mShowBallsWhilePaused) FillScreen(*mApp, g, mWidth, mHeight, Black(mPauseFadeCount * 255 / 100));
  // A pause held by a dialog keeps the darkening but shows neither the picture nor the statistics.
  if (mDialogPauseCount != 0) return;

  Image* aPaused = IMAGE_PAUSED;
  const int aPausedWidth = aPaused != nullptr ? aPaused->mWidth : 0;
  const int aPausedHeight = aPaused != nullptr ? aPaused->mHeight : 0;
  // These levels get the picture alone, centred on the board, with no statistics below it.
  if (mLevel->mBoss != nullptr || IronFrogMode() || mLevel->IsFinalBossLevel()) {
    if (aPaused != nullptr) g->DrawImage(aPaused, (mWidth - aPausedWidth) / 2, (mHeight - aPausedHeight) / 2);
    return;
  }

  const bool isChallenge = GauntletMode();
  if (aPaused != nullptr)
    g->DrawImage(aPaused, (mWidth - aPausedWidth) / 2, mApp->DownScaleNum(isChallenge ? 320 : 150));
  Font* aFont = GetFontById(FONT_BONUS_TEXT_ID);
  if (aFont == nullptr) return;
  g->SetFont(aFont);
  g->SetColor(Color(252, 244, 159));
  int x = ScaleNum(0);
  int y = ScaleNum(isChallenge ? 370 : 325);
  const int aLine = aFont->GetHeight() + ScaleNum(0);

  // No title is written here. Taking one line off cancels the line added below, so the statistics
  // start at the height the title would have had.
  if (mLevel->mNumInZone == kBossNumber) {
    y -= aLine;
  } else {
    const bool isIronFrogLevel = mLevel->mIronFrog;
    const FaynString aLabel = isIronFrogLevel ? LocalizedText(64, L"Iron Frog") : LocalizedText(65, L"Level");
    // Iron frog levels are numbered within their zone, the others by AbsoluteLevel.
    const int aNumber = isIronFrogLevel ? mLevel->mNumInZone : int(AbsoluteLevel(mLevel));
    const FaynString aTitle = StrFormat(LocalizedFormat(63, L"%s %d - %s").c_str(), aLabel.c_str(), aNumber,
                                        mLevel->mDisplayName.c_str());
    g->WriteString(aTitle, x, y, mWidth, 0);
  }

  // From here x is the right edge of the labels, 436 layout units in, and the values start 20
  // further on. Both columns stay aligned however long a translated label is.
  x += ScaleNum(436);
  y += aLine;
  const int aValueX = x + ScaleNum(kValueGap);
  if (isChallenge) {
    // Without a roller score the board's own mScore is shown.
    const int aScore = mRollerScore != nullptr ? mRollerScore->GetTargetScore() : mScore;
    const std::pair<FaynString, int> kRows[] = {
        {LocalizedText(74, L"^8683a5^Score:"), aScore},
        {LocalizedText(75, L"^8683a5^Challenge Target:"), mLevel->mChallengePoints},
        {LocalizedText(76, L"^8683a5^Ace Target:"), mLevel->mAceChallengePoints},
    };
    for (const auto& [aRowLabel, aValue] : kRows) {
      WriteStatRow(g, aRowLabel, StrFormat(kValueFormat, CommaSeperate(aValue).c_str()), x, y, aValueX);
      y += aLine;
    }
    // A challenge ends with its three score rows; the times, deaths and lives below belong to the
    // other modes.
    return;
  }

  if (mGameState != 2) {
    // In state 12 the time comes from the stored level statistics instead of the running counter.
    // The maximum keeps the row at zero while mStateCount is still below mPlayStartCount.
    const int anElapsed =
        std::max(0, mGameState == 12 ? mLevelStats.mTimePlayed : mStateCount - mPlayStartCount);
    WriteStatRow(g, LocalizedText(66, L"^8683a5^Time Elapsed:"),
                 StrFormat(LocalizedFormat(67, kValueFormat).c_str(),
                           BorlLib::UpdateToTimeStr(anElapsed, false, 2).c_str()),
                 x, y, aValueX);
    // y moves on only when a row has been written, so a row left out leaves no gap.
    y += aLine;
  }
  if (!mLevel->IsFinalBossLevel()) {
    WriteStatRow(g, LocalizedText(68, L"^8683a5^Ace Time:"),
                 StrFormat(LocalizedFormat(69, kValueFormat).c_str(),
                           BorlLib::UpdateToTimeStr(mLevel->mParTime, false, 2).c_str()),
                 x, y, aValueX);
    y += aLine;
  }
  const AdvModeVars* aVars = AdvVarsOf(this);
  WriteStatRow(
      g, LocalizedText(70, L"^8683a5^Deaths This Level:"),
      StrFormat(LocalizedFormat(71, L"^85e6c3^%d").c_str(), aVars != nullptr ? aVars->mLevelLosses : 0), x, y,
      aValueX);
  y += aLine;
  // The row shows one less than the counter: with mNumLives at 3 it prints 2.
  WriteStatRow(g, LocalizedText(72, L"^8683a5^Lives Remaining:"),
               StrFormat(LocalizedFormat(73, L"^85e6c3^%d").c_str(), mNumLives - 1), x, y, aValueX);
}

// The panel sits in the bottom left corner. Its height must be final before the fill, because the
// top edge is computed from it; in a challenge it grows by 50 art units for the extra line.
void Board::DrawDifficultyPanel(Graphics* g) {
  g->SetColor(Color(0, 0, 255, 200));
  int h = mApp->DownScaleNum(110);
  const int w = mApp->DownScaleNum(600);
  FaynString anExtra;
  if (GauntletMode()) {
    h += mApp->DownScaleNum(50);
    // The tier index counts from 0 and is printed from 1, so a printed 0 means that gDDS is null.
    anExtra = StrFormat(LocalizedFormat(77, L"\nGauntlet Difficulty Tier: %d (t=%d)").c_str(),
                        gDDS != nullptr ? gDDS->mGauntletIdx + 1 : 0,
                        gDDS != nullptr ? gDDS->GetGauntletDiffLevel() : 0);
  }
  g->WinFillRect(0, mHeight - h, w, h);
  Font* aFont = FONT_MAIN22;
  if (aFont == nullptr) return;
  g->SetFont(aFont);
  g->SetColor(Color::White);
  const FaynString aText = StringToFaynString(gDDS != nullptr ? gDDS->GetStatsString(true) : "") + anExtra;
  g->WriteWordWrapped(TRect<int>(5, mHeight - h + aFont->GetAscent(), w, h), aText, -1, -1);
}

void Board::DrawBossPanel(Graphics* g) {
  Font* aFont = FONT_MAIN22;
  if (aFont == nullptr) return;
  g->SetColor(Color(0, 0, 255, 200));
  // The font has to be set before the height is measured, since the wrapping depends on it.
  g->SetFont(aFont);
  std::string aNarrow;
  if (gDDS != nullptr) gDDS->GetBossDebugString(aNarrow, true);
  const FaynString aText = StringToFaynString(aNarrow);
  const int w = 250;
  // The box grows with its text: the wrapped height plus one font height, anchored to the bottom
  // right corner.
  const int h = g->GetWordWrappedHeight(w, aText, -1) + aFont->GetHeight();
  g->WinFillRect(mWidth - w, mHeight - h, w, h);
  g->SetColor(Color::White);
  g->WriteWordWrapped(TRect<int>(mWidth - w + 5, mHeight - h + aFont->GetAscent(), w, h), aText, -1, -1);
}

// The hole image, scaled about the hole's centre, masks where the captured frame shows; elsewhere the frame
// drawn now stays, and the hole image is added over both.
void Board::DrawHoleEffect(Graphics* g) {
  CurvedVal& aProgress = mTransitionCurve[1];
  // The effect needs a curve with real data that has not yet reported its trigger. All the early
  // returns stand before PushTransform, so none of them can leave a transform behind.
  if (aProgress.mRamp != CurvedVal::RAMP_CURVEDATA || aProgress.HasBeenTriggered()) return;
  Graphics3D* a3D = g->Get3D();
  Image* aHole = IMAGE_TRANSPARENT_HOLE;
  if (a3D == nullptr || mScreenCapture == nullptr || aHole == nullptr) return;
  const float aScreenW = float(mApp->mScreenBounds.mWidth);
  const float aScreenH = float(mApp->mScreenBounds.mHeight);
  if (aScreenW <= 0 || aScreenH <= 0) return;

  const float hx = float(ScaleNum(mTransitionPos.mX));
  const float hy = float(ScaleNum(mTransitionPos.mY));
  const float bx = float(mApp->mScreenBounds.mX);
  // The strip below is placed in screen units, while g draws with its own translation. tx
  // therefore enters the hole's texture coordinates, and the capture is drawn at -tx to cancel the
  // shift.
  const float tx = g->mTranslateX;
  const float p = float(aProgress.GetOutVal());
  const float s = float(mTransitionCurve[2].GetOutVal());
  // k is how many times the hole image would fit across the screen's width, so the hole grows as k
  // falls. At p = 0 it is about 400, a mere dot; at p = 1 it is about 0.41, an image some 2.4
  // screens wide. The added 0.001 prevents a division by zero at the start.
  const float k = float(double(0.01f) + double(0.4f) / (double(p) + double(0.001f)));

  FaynTransform2D aTransform;
  aTransform.Translate(-hx - bx, -hy);
  aTransform.Scale(s, s);
  aTransform.Translate(hx + bx, hy);
  a3D->PushTransform(aTransform, true);

  // Texture coordinate 0.5 falls on the hole's centre. The vertical coordinates are divided by the
  // width too, so the image is not stretched on a screen that is not square. On an 800 by 600
  // screen with a centred hole, tx = 0 and k = 1, left and right are 0 and 1, top and bottom 0.125
  // and 0.875.
  const float aLeft = 0.5f - (hx + tx) / aScreenW * k;
  const float aRight = 0.5f + (aScreenW - hx - tx) / aScreenW * k;
  const float aTop = 0.5f - hy / aScreenW * k;
  const float aBottom = 0.5f + (aScreenH - hy) / aScreenW * k;
  const float aCapLeft = 0.5f / aScreenW;
  const float aCapRight = (aScreenW + 0.5f) / aScreenW;
  const float aCapTop = 0.5f / aScreenH;
  const float aCapBottom = (aScreenH + 0.5f) / aScreenH;
  // The strip covers the whole screen. Its vertices hold the position, then the coordinates for
  // the hole on stage 0, then those for the capture on stage 1.
  const FaynVertex2DDT aStrip[4] = {
      {0, 0, aLeft, aTop, aCapLeft, aCapTop},
      {aScreenW, 0, aRight, aTop, aCapRight, aCapTop},
      {0, aScreenH, aLeft, aBottom, aCapLeft, aCapBottom},
      {aScreenW, aScreenH, aRight, aBottom, aCapRight, aCapBottom},
  };

  RenderEffect* anEffect = a3D->GetEffect(EFFECT_HOLE);
  // While the hole is small its coordinates run far outside 0 to 1; with wrapping on, the image
  // would repeat all over the screen.
  for (int aStage = 0; aStage < 2; ++aStage) a3D->SetTextureWrap(aStage, false);
  a3D->SetTexture(0, aHole);
  a3D->SetTexture(1, mScreenCapture);
  for (int aStage = 0; aStage < 2; ++aStage) a3D->SetTextureLinearFilter(aStage, true);

  const DDInterface* aDisplay = mApp->mDDInterface;
  const int aDisplayW = aDisplay != nullptr ? aDisplay->mDisplayWidth : mScreenCapture->mWidth;
  const int aDisplayH = aDisplay != nullptr ? aDisplay->mDisplayHeight : mScreenCapture->mHeight;
  for (RenderEffectAutoState aPass(g, anEffect, 1); aPass; ++aPass) {
    // The order within a pass is fixed: clear the depth buffer so that no older mask counts, write
    // the mask with the hole image, draw the capture where the mask allows it, then turn masking
    // off and add the hole image on top.
    a3D->ClearDepthBuffer();
    a3D->SetMasking(Graphics3D::MASKMODE_Write, 200, 0.25f, 0.5f);
    a3D->DrawPrimitive(Graphics3D::PT_TriangleStrip, aStrip, 2, Color::White, 0, 0, 0, true);
    a3D->SetMasking(Graphics3D::MASKMODE_Test, 0, 0.25f, 0.5f);
    g->SetColor(Color::White);
    g->DrawImage(mScreenCapture, int(-tx), 0, aDisplayW, aDisplayH);
    a3D->SetMasking(Graphics3D::MASKMODE_None, 0, 0.25f, 0.5f);
    // Drawing the capture through g can leave a different texture on stage 0, so the hole is bound
    // again before its second draw.
    a3D->SetTexture(0, aHole);
    a3D->DrawPrimitive(Graphics3D::PT_TriangleStrip, aStrip, 2, Color::White, 1, 0, 0, true);
  }
  // The capture may be replaced before the next frame: no stage keeps it.
  a3D->SetTexture(1, nullptr);
  a3D->PopTransform();
}

}  // namespace Fayn
