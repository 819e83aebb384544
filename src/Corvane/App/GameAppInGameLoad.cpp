// The loading animation the main thread draws while a game-mode start builds the next screen: a snapshot
// of the last presented frame repainted every frame, with the mode's indicator over it.
#include "Corvane/App/GameApp.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Map/VimuDialog.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/Dialog.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"
#include "Veltrix/Capture.h"
#include "Window/ShellHost.h"
#include "Window/WindowFunctions.h"

#include <algorithm>
#include <cstdint>

namespace Fayn {

namespace {

const Color kLoadingOrange(250, 124, 0);
// A full-screen snapshot takes the main display's size only at exactly this width; at any other
// width it keeps the presentation rectangle's size.
constexpr int32_t kSnapshotFullScreenWidth = 1920;
constexpr int kDotFrames = 10;  // frames per dot; four steps make the cycle
constexpr int kIronFrogCelFrames = 16;

// The frame count modulo 40 picks the dots: frame 25 gives "..", frame 39 "...", and frame 40
// starts again with none.
FaynString Dots(int32_t theFrame) {
  const int k = theFrame % (4 * kDotFrames);
  if (k >= 3 * kDotFrames) return L"...";
  if (k >= 2 * kDotFrames) return L"..";
  if (k >= kDotFrames) return L".";
  return L"";
}

// A missing image counts as zero cels, so one test before the callers' modulus covers both a null
// image and an empty one.
int CelCount(const Image* theImage) { return theImage == nullptr ? 0 : theImage->GetCelCount(); }

}  // namespace

// DoCommonInGameLoadThread calls this once before its drawing loop and deletes the snapshot after
// it. On failure mScreenImage stays null, and RefreshBackground then paints nothing.
void GameApp::GetScreenImage() {
  // The hand-over deletes its snapshot when it ends; one left over would leak.
  delete mScreenImage;
  mScreenImage = nullptr;
  if (mDDInterface != nullptr) {
    int aWidth = mDDInterface->mPresentationRect.mWidth;
    int aHeight = mDDInterface->mPresentationRect.mHeight;
    int32_t aMainWidth = 0;
    int32_t aMainHeight = 0;
    if (FScreen && Halvorn::GetMainDisplaySize(aMainWidth, aMainHeight) &&
        aMainWidth == kSnapshotFullScreenWidth) {
      aWidth = aMainWidth;
      aHeight = aMainHeight;
    }
    auto* anImage = new DDImage(mDDInterface);
    anImage->Create(aWidth, aHeight);
    // The pixels are requested only if the image really got the requested size, because the
    // capture and the black fill both write aWidth * aHeight pixels through this pointer.
    uint32_t* aBits = aWidth > 0 && aHeight > 0 && anImage->mWidth == aWidth && anImage->mHeight == aHeight
                          ? anImage->GetBits()
                          : nullptr;
    if (aBits == nullptr) {
      delete anImage;  // no picture to keep, or larger than an image may be
    } else {
      // Without a present to read (none yet) the picture is black rather than see-through, so the frames
      // drawn over it do not pile up on the screen image.
      if (!Veltrix::CaptureLastPresent(UINT(aWidth), UINT(aHeight), aBits))
        std::fill(aBits, aBits + size_t(aWidth) * size_t(aHeight), 0xFF000000u);
      anImage->AddImageFlags(IMAGE_FLAG_TEX_8888);
      anImage->CommitBits();
      // Stored last, so a non-null mScreenImage already holds its pixels.
      mScreenImage = anImage;
    }
  }
  // The snapshot is taken: the pointer may show again.
  mHideCursorUntilSnapshot = false;
  if (mCustomCursorsEnabled && mDDInterface != nullptr) mDDInterface->SetCursorImage(mCursorImages[0]);
}

void GameApp::RefreshBackground() {
  if (mScreenImage == nullptr || mDDInterface == nullptr || mWidgetManager == nullptr ||
      mWidgetManager->mScreenImage == nullptr)
    return;
  Graphics g(mWidgetManager->mScreenImage);
  // The snapshot may differ in size from the drawing area, so it is stretched to mWidth by
  // mHeight.
  g.DrawImage(mScreenImage, 0, 0, mDDInterface->mWidth, mDDInterface->mHeight);
}

void GameApp::InGameLoadThread_DrawFunc() {
  // Wraps instead of overflowing after years of frames.
  mInGameLoadFrames = int32_t(uint32_t(mInGameLoadFrames) + 1u) & INT32_MAX;
  // After INT32_MAX the mask brings the counter back to 0, so aFrame is never negative and the
  // remainders taken from it below stay in range.
  const int32_t aFrame = mInGameLoadFrames;
  if (mWidgetManager == nullptr || mWidgetManager->mScreenImage == nullptr) return;
  Graphics g(mWidgetManager->mScreenImage);
  const FaynString aText = (mGameMode == APP_MODE_RETURN_TO_MENU ? LocalizedText(446, L"Returning to Menu")
                                                                 : LocalizedText(447, L"Loading")) +
                           Dots(aFrame);
  const bool isWide = IsWideDisplay();
  const TRect<int>& r = mInGameLoadRect;
  // The range test depends on the order of the mode enumerators; a mode placed outside these two
  // gets no background repaint.
  if (mGameMode >= APP_MODE_ADVENTURE && mGameMode <= APP_MODE_RETURN_TO_MENU) {
    // Nothing processes messages meanwhile: the software cursor follows the live pointer.
    gIsInvalidatedRect = true;
    RefreshBackground();
  }
  switch (mGameMode) {
    case APP_MODE_ADVENTURE: {
      Font* aFont = GetFontById(FONT_TEXT38_ID);
      if (aFont == nullptr) break;
      g.SetFont(aFont);
      g.SetColor(Color::White);
      // The width comes from the text with all its dots, not from aText, so the line does not
      // shift sideways as dots come and go.
      const int aWidth = aFont->StringWidth(LocalizedText(449, L"Loading..."));
      // Centred in a fixed box rather than in mInGameLoadRect. In unscaled units, a text 200 wide
      // starts at 656 + (330 - 200) / 2 = 721, or at 881 on a wide display.
      const int x = DownScaleNum(656) + (DownScaleNum(330) - aWidth) / 2 + (isWide ? DownScaleNum(160) : 0);
      const int y = DownScaleNum(697) + (DownScaleNum(500) - aFont->GetHeight()) / 2 + aFont->GetAscent();
      g.DrawString(aText, x, y);
      break;
    }
    case APP_MODE_ADVENTURE_ZONE: {
      Font* aFont = GetFontById(FONT_TEXT38_ID);
      if (aFont == nullptr) break;
      g.SetFont(aFont);
      g.SetColor(kLoadingOrange);
      const int aWidth = aFont->StringWidth(LocalizedText(448, L"Loading..."));
      // StartAdventureMode has already widened the rectangle by 160 on a wide display, which moves
      // its centre by 80; the 80 added here makes the whole shift 160.
      const int x = r.mX + (r.mWidth - aWidth) / 2 + (isWide ? DownScaleNum(80) : 0);
      const int y = r.mY + (r.mHeight - aFont->GetHeight()) / 2 + DownScaleNum(50);
      g.DrawString(aText, x, y);
      break;
    }
    case APP_MODE_CHALLENGE: {
      if (mCustomCursorsEnabled && mDDInterface != nullptr) mDDInterface->SetCursorImage(mCursorImages[1]);
      Font* aFont = GetFontById(FONT_TEXT24_ID);
      if (aFont == nullptr) break;
      g.SetFont(aFont);
      g.SetColor(kLoadingOrange);
      const int y = r.mY + (r.mHeight - aFont->GetHeight()) / 2 + aFont->GetAscent();
      // No wide-display term is needed: StartGauntletMode widened the rectangle by 320, so its
      // centre has already moved by 160.
      const int x = r.mX + (r.mWidth - aFont->StringWidth(LocalizedText(450, L"Loading..."))) / 2;
      g.DrawString(aText, x, y);
      break;
    }
    case APP_MODE_IRON_FROG: {
      Image* aButton = GetImageById(IMAGE_UI_IF_LOADING_BUTTON_ANIM_ID);
      const int aCels = CelCount(aButton);
      if (aCels == 0) break;
      // Each cel lasts 16 frames and the last is followed by cel 0. The zero-cel exit above must
      // come first, or this would divide by zero.
      if (aFrame % kIronFrogCelFrames == 0) mIronFrogLoadCel = (mIronFrogLoadCel + 1) % aCels;
      g.DrawImageCel(aButton, r.mX, r.mY, mIronFrogLoadCel);
      break;
    }
    case APP_MODE_RETURN_TO_MENU: {
      if (mReturningToMenuDialog != nullptr) {
        // From here on g draws relative to the dialog's corner, so the text and balls below use
        // only the rectangle's width and height, never r.mX or r.mY.
        g.Translate(mReturningToMenuDialog->mX, mReturningToMenuDialog->mY);
        mReturningToMenuDialog->Draw(&g);
      }
      if (Font* aFont = GetFontById(FONT_TEXT38_ID); aFont != nullptr) {
        g.SetFont(aFont);
        g.SetColor(kLoadingOrange);
        const int y = (r.mHeight - aFont->GetHeight()) / 2 - DownScaleNum(30) + aFont->GetAscent();
        const int x = (r.mWidth - aFont->StringWidth(LocalizedText(451, L"Returning to Menu..."))) / 2 +
                      DownScaleNum(20);
        g.DrawString(aText, x, y);
      }
      const ResourceId kBalls[4] = {IMAGE_BLUE_BALL_ID, IMAGE_RED_BALL_ID, IMAGE_YELLOW_BALL_ID,
                                    IMAGE_GREEN_BALL_ID};
      const Image* aBlue = GetImageById(IMAGE_BLUE_BALL_ID);
      // Subtracting the scaled -100 widens the span. Unscaled, with a width of 700 and balls 50
      // wide, it is 700 - 200 + 100 = 600, so the step is 150 and the balls sit at 150, 300, 450
      // and 600.
      const int aSpan = r.mWidth - 4 * (aBlue != nullptr ? aBlue->GetCelWidth() : 0) - DownScaleNum(-100);
      const int aStep = aSpan / 4;
      const double aRotation = 3.14159265358979323846f / -2.0f;
      for (int i = 0; i < 4; ++i) {
        Image* aBall = GetImageById(kBalls[i]);
        const int aCels = CelCount(aBall);
        if (aCels == 0) continue;
        // Summed in 64 bits because the frame count can be close to INT32_MAX. Start cel 37 at
        // frame 20 with 50 cels gives 57 % 50 = 7.
        int aCel = int((int64_t(mReturnToMenuStartCels[i]) + aFrame) % aCels);
        if (aCel < 0) aCel = -aCel;
        aCel = std::min(aCel, aCels - 1);
        const TRect<int> aSource = aBall->GetCelRect(aCel);
        g.DrawImageRotated(aBall, aStep * (i + 1), DownScaleNum(400), aRotation, &aSource);
      }
      break;
    }
    default:
      break;
  }
  InvalidateRect(mHWnd, nullptr, FALSE);
}

// The start cels are drawn once and kept: later calls take nothing from the shared generator, and
// the balls keep the same offsets from one another.
void GameApp::DrawReturnToMenuStartCels() {
  if (mReturnToMenuStartCelsDrawn) return;
  for (int32_t& aCel : mReturnToMenuStartCels) aCel = Rand(50);
  mReturnToMenuStartCelsDrawn = true;
}

}  // namespace Fayn
