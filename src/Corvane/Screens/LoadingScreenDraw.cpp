#include "Corvane/App/GameApp.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/LoadingScreen.h"
#include "Corvane/Screens/ScreenImages.h"

#include "BorlLib/CommonGraphics.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Images/Image.h"

#include <algorithm>

namespace Fayn {

namespace {

// White at theAlpha, colourising only below full opacity.
void SetFade(Graphics* g, float theAlpha) {
  g->SetColor(Color(255, 255, 255, int(theAlpha)));
  g->SetColorizeImages(theAlpha < 255);
}

}  // namespace

void LoadingScreen::Draw(Graphics* g) {
  Widget::Draw(g);
  mLogosStarted = true;
  const int aStage = mStage.load(std::memory_order_relaxed);
  // The fills reach into the side margins of a wide display.
  const TRect<int> aWhole(gApp->ScaleNum(-80), 0, mWidth + gApp->ScaleNum(160), mHeight);
  const bool hasPanel = mPanelAlpha > 0 && (!mContinueClicked || mExitRising);
  // White at the flash's opacity over black is the grey of that level: a dark stage under a flash is filled
  // with that grey at once, and the flash is blended only over the logo drawn on it (the same pixels,
  // without a second pass over the whole screen in every frame of the flashes).
  const int aFlash = int(mFlashAlpha);
  const bool isDark = aStage == 0 || aStage == 1;
  const bool isFlashFolded = isDark && !hasPanel && aFlash > 0;
  if (isDark) {
    const int aGrey = isFlashFolded ? std::min(aFlash, 255) : 0;
    g->SetColor(Color(aGrey, aGrey, aGrey, 255));
    g->WinFillRect(aWhole);
  }
  if ((aStage == 2 || aStage == 3) && !mContinueClicked) {
    DrawScene(g);
    if (!mLoadingDone) DrawLoadingLabel(g);
  }
  const TRect<int> aLogo = mContinueClicked ? TRect<int>() : DrawLogos(g);
  if (hasPanel) DrawPanel(g);
  if (aFlash > 0) {
    g->SetColor(Color(255, 255, 255, aFlash));
    if (!isFlashFolded)
      g->WinFillRect(aWhole);
    else if (aLogo.mWidth > 0 && aLogo.mHeight > 0)
      g->WinFillRect(aLogo);
  }
  if (mExitAlpha > 0) {
    g->PushState();
    g->SetColor(Color(0, 0, 0, int(mExitAlpha)));
    g->WinFillRect(aWhole);
    g->PopState();
  }
}

TRect<int> LoadingScreen::DrawLogos(Graphics* g) {
  const int aStage = mStage.load(std::memory_order_relaxed);
  // Where theImage lands at x, y (nothing without it).
  auto Place = [](const Image* theImage, int x, int y) {
    return theImage != nullptr ? TRect<int>(x, y, theImage->mWidth, theImage->mHeight) : TRect<int>();
  };
  if (aStage == 0 && !mLogos.empty()) {
    const PartnerLogo& aLogo = mLogos.front();
    const int x = (mWidth - ImageWidth(aLogo.mImage)) / 2, y = (mHeight - ImageHeight(aLogo.mImage)) / 2;
    g->PushState();
    SetFade(g, float(aLogo.mAlpha));
    DrawImageIfAny(g, aLogo.mImage, x, y);
    g->PopState();
    return Place(aLogo.mImage, x, y);
  }
  if (aStage == 0 && IMAGE_LS_LOGO1 != nullptr) {
    const int x = (mWidth - IMAGE_LS_LOGO1->mWidth) / 2, y = (mHeight - IMAGE_LS_LOGO1->mHeight) / 2;
    // The title is scaled to the screen: filtered, not blocky.
    if (g->Get3D() != nullptr) g->Get3D()->SetTextureLinearFilter(0, true);
    g->DrawImage(IMAGE_LS_LOGO1, x, y);
    return Place(IMAGE_LS_LOGO1, x, y);
  }
  if (aStage == 1 && mFlashOn && mFlashCount >= 0 && mFlashCount <= 4) {
    int x = (mWidth - ImageWidth(IMAGE_LS_LOGO1)) / 2;
    int y = (mHeight - ImageHeight(IMAGE_LS_LOGO1)) / 2;
    if (mFlashCount > 0) {
      x = gApp->DownScaleNum(mFlashCount == 4 ? 86 : 341);
      y = 0;
    }
    Image* anImage = GetImageById(IMAGE_LS_LOGO1_ID + mFlashCount);
    DrawImageIfAny(g, anImage, x, y);
    return Place(anImage, x, y);
  }
  return TRect<int>();
}

void LoadingScreen::DrawLoadingLabel(Graphics* g) {
  if (FONT_SHAG68 == nullptr) return;
  const FaynString aText = LocalizedText(510, L"Loading...");
  g->PushState();
  g->SetColorizeImages(true);
  g->SetFont(FONT_SHAG68);
  g->SetColor(Color(230, 230, 230, 190));
  // Placed by the text without its last dot, so that it stays still while the dots come and go.
  const int x = mWidth / 2 - g->StringWidth(aText.substr(0, aText.empty() ? 0 : aText.size() - 1)) / 2;
  const int aDots = (mUpdateCount / 75) % 4;
  const int aLength = std::clamp(int(aText.size()) - 3 + aDots, 0, int(aText.size()));
  g->DrawString(aText.substr(0, size_t(aLength)), x, gApp->ScaleNum(300));
  g->PopState();
}

void LoadingScreen::DrawPanel(Graphics* g) {
  auto PanelX = [](int theId) { return gApp->DownScaleNum(ImgXOfs(theId) - 160); };
  auto PanelY = [](int theId) { return gApp->DownScaleNum(ImgYOfs(theId)) + gApp->DownScaleNum(998); };
  auto Progress = [] { return gApp->GetLoadingThreadProgress(); };

  SetFade(g, mPanelAlpha);
  DrawImageIfAny(g, IMAGE_LS_BACKING, PanelX(IMAGE_LS_BACKING_ID), PanelY(IMAGE_LS_BACKING_ID));
  if (mClickAlpha < 255) {
    // The red bar grows to the right showing the right-hand end of its picture; the starfish rolls on
    // at its tip.
    const int aBarX = PanelX(IMAGE_LS_REDLOADINGBAR_ID);
    const int aBarWidth = ImageWidth(IMAGE_LS_REDLOADINGBAR);
    const int aFill = std::clamp(int(aBarWidth * Progress()), 0, aBarWidth);
    if (IMAGE_LS_REDLOADINGBAR != nullptr)
      g->DrawImage(IMAGE_LS_REDLOADINGBAR, aBarX, PanelY(IMAGE_LS_REDLOADINGBAR_ID),
                   TRect<int>(aBarWidth - aFill, 0, aFill, IMAGE_LS_REDLOADINGBAR->mHeight));
    if (IMAGE_LS_STARFISH != nullptr)
      g->DrawImageRotated(IMAGE_LS_STARFISH, aBarX + aFill - gApp->DownScaleNum(40),
                          PanelY(IMAGE_LS_STARFISH_ID), -100 * Progress());
    g->SetColorizeImages(false);
  }
  if (mClickAlpha > 0) {
    SetFade(g, mClickAlpha);
    g->SetColorizeImages(true);
    DrawImageIfAny(g, IMAGE_LS_GREENLOADEDBAR, PanelX(IMAGE_LS_GREENLOADEDBAR_ID),
                   PanelY(IMAGE_LS_GREENLOADEDBAR_ID));
    g->SetColorizeImages(false);
  }
  SetFade(g, mPanelAlpha);
  DrawImageIfAny(g, IMAGE_LS_BAR, PanelX(IMAGE_LS_BAR_ID), PanelY(IMAGE_LS_BAR_ID));
  // The torches light up at the start and at the end of the load.
  const int aLeft = Progress() < 0.06 ? IMAGE_LS_L_TIKI01_ID : IMAGE_LS_L_TIKI02_ID;
  DrawImageIfAny(g, GetImageById(aLeft), PanelX(aLeft), PanelY(aLeft));
  const int aRight = Progress() < 0.95 ? IMAGE_LS_R_TIKI01_ID : IMAGE_LS_R_TIKI02_ID;
  DrawImageIfAny(g, GetImageById(aRight), PanelX(aRight), PanelY(aRight));
  g->SetColorizeImages(false);

  if (mClickAlpha < 255 && FONT_TEXT24 != nullptr) {
    const std::vector<FaynString>& aTexts = mFirstRun ? mTexts.GetBackStoryText() : mTexts.GetLoadingText();
    g->PushState();
    g->SetColorizeImages(true);
    int anAlpha = 0;
    if (mPanelAlpha < 255)
      anAlpha = int(mPanelAlpha);
    else if (mClickAlpha > 0)
      anAlpha = int(255 - mClickAlpha);
    else
      anAlpha = BorlLib::GetAlphaFromUpdateCount(mUpdateCount, 128) + 127;
    g->SetColor(Color(200, 200, 200, anAlpha));
    g->SetFont(FONT_TEXT24);
    if (mTextIndex >= 0 && size_t(mTextIndex) < aTexts.size())
      g->WriteString(aTexts[size_t(mTextIndex)], gApp->DownScaleNum(375), gApp->DownScaleNum(1080),
                     gApp->DownScaleNum(814), 0);
    g->PopState();
  }
  if (mClickAlpha > 0) {
    SetFade(g, mClickAlpha);
    g->SetColorizeImages(true);
    DrawImageIfAny(g, IMAGE_LS_CLICKTXT, gApp->DownScaleNum(455), gApp->DownScaleNum(1042));
    g->SetColorizeImages(false);
  }
}

}  // namespace Fayn
