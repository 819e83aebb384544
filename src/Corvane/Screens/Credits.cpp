/*
 * Rolls the credits up the screen. Init loads the pictures' resource group, reads the entries and
 * has LayOut give each a fixed mY; after that only mScrollY moves, and an entry's place on the
 * screen is the sum of the two. Update first fades the background in, then scrolls until AtEnd
 * finds the last entry at EndPosition. Draw paints the background, the entries, the frame and the
 * fast-forward hint, in that order.
 */
#include "Corvane/Screens/Credits.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/App/ScreenScale.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/Resources/ResourceTable.h"

#include "FaynAppFramework/Drawing/Font.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Ratio.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Resources/ResourceManager.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <algorithm>
#include <limits>

namespace Fayn {

namespace {

constexpr const char* kCreditsFile = "properties/credits.xml";
constexpr const char* kCreditsGroup = "Credits";

int DownScale(int n) { return gApp != nullptr ? gApp->DownScaleNum(n) : n / 2; }

// The cast drops the fraction: an mY of 1200 with a scroll of -100.5 gives 1099.
int TopOf(float theScrollY, const CreditEntry& theEntry) { return int(theScrollY + float(theEntry.mY)); }

}  // namespace

Credits::~Credits() {
  // Only a group that Init loaded through this object is released.
  if (mGroupLoaded && gApp != nullptr && gApp->mResourceManager != nullptr)
    gApp->mResourceManager->DeleteResources(kCreditsGroup);
}

void Credits::Init(bool isAdventure) {
  mIsAdventure = isAdventure;
  // A second Init reads the file and lays out again but does not load the group twice.
  if (gApp != nullptr && gApp->mResourceManager != nullptr && !mGroupLoaded) {
    gApp->mResourceManager->LoadResources(kCreditsGroup);
    mGroupLoaded = true;
  }
  ReadFile(kCreditsFile, isAdventure);
  LayOut();
}

// Starts at the screen's height, so with no scroll the first entry waits just below the bottom
// edge. With scaled values, a 600 high screen, no offset, a title of 20 plus a gap of 5 and a name
// of 15, the entry sits at 600 and the next starts from 640. Text that is not empty needs its
// font.
void Credits::LayOut() {
  // The caps on entries, gaps and picture sides keep this far inside 32 bits.
  int64_t p = ScreenHeight();
  for (CreditEntry& anEntry : mEntries) {
    p += Scale(anEntry.mYOff);
    anEntry.mY = int32_t(p);
    if (anEntry.IsPicture()) {
      p += Scale(anEntry.mSpaceAfterPic) + anEntry.mImage->GetHeight();
      continue;
    }
    if (!anEntry.mTitle.empty()) p += anEntry.mTitleFont->GetHeight() + Scale(anEntry.mSpaceAfterTitle);
    if (!anEntry.mName.empty()) p += anEntry.mNameFont->GetHeight() + Scale(anEntry.mSpaceAfterName);
  }
}

// Where the top of the last entry comes to rest. A text entry centres its title line: height 600
// and a 30 high font give 285. A picture rests DownScale(200) above the centred place. The title
// font is read even if the title is empty, so a last text entry must have one.
int Credits::EndPosition() const {
  if (mEntries.empty()) return 0;
  const CreditEntry& aLast = mEntries.back();
  if (aLast.IsPicture()) return ScreenHeight() / 2 - aLast.mImage->GetHeight() / 2 - DownScale(200);
  return ScreenHeight() / 2 - aLast.mTitleFont->GetHeight() / 2;
}

bool Credits::AtEnd() const {
  // Without entries there is nothing to roll: the roll is over before it starts.
  if (mEntries.empty()) return true;
  return mScrollY + float(mEntries.back().mY) <= float(EndPosition());
}

void Credits::Update() {
  // The roll waits for the fade; from 0 that takes 32 updates, the last one capped at 255.
  if (mFadeAlpha < 255) {
    mFadeAlpha = std::min(mFadeAlpha + 8, 255.0f);
    return;
  }
  // Polaroid pictures begin to appear once their top has risen to DownScale(900). This runs before
  // the end test, so a picture still fading in when the roll stops goes on to full opacity.
  for (CreditEntry& anEntry : mEntries)
    if (anEntry.IsPicture() && anEntry.mPolaroid && TopOf(mScrollY, anEntry) <= DownScale(900))
      anEntry.mAlpha = std::min(anEntry.mAlpha + 0.5f, 255.0f);

  if (!AtEnd()) {
    if (mUpdateCnt < std::numeric_limits<int32_t>::max()) ++mUpdateCnt;
    // The roll holds still for the first 99 counted updates, and the button and hint wait until
    // 300.
    if (mUpdateCnt >= 100) mScrollY -= mFastForward ? mScrollSpeed * 4 : mScrollSpeed;
    if (mUpdateCnt >= 300 && mMenuButton != nullptr) {
      SlideInMenuButton();
      mHintAlpha = std::min(mHintAlpha + (mFastForward ? 8 : 2), 255.0f);
    }
    // The step that reaches the end falls through, so the hint starts to fade in that same update.
    if (!AtEnd()) return;
  } else {
    // The return button's clock runs on at the end, so that a roll shorter than its wait still lets the
    // player leave; the hint to fast-forward does not come back to a roll that has stopped.
    if (mUpdateCnt < std::numeric_limits<int32_t>::max()) ++mUpdateCnt;
    SlideInMenuButton();
  }
  mHintAlpha = std::max(mHintAlpha - 2, 0.0f);
}

void Credits::SlideInMenuButton() {
  // Both branches of Update call this, and the one at the end has tested neither condition. Once
  // the button reaches DownScale(702), further calls leave it there.
  if (mUpdateCnt < 300 || mMenuButton == nullptr) return;
  mMenuButton->Move(std::min(mMenuButton->mX + 10, DownScale(702)), mMenuButton->mY);
}

void Credits::Draw(Graphics* g) {
  if (g == nullptr) return;
  const int aWidth = ScreenWidth();
  const int aHeight = ScreenHeight();
  g->SetColor(Color(0, 0, 0, int(mFadeAlpha)));
  g->WinFillRect(Scale(-80), 0, aWidth + Scale(160), aHeight);

  const bool isAtEnd = AtEnd();
  for (size_t i = 0; i < mEntries.size(); ++i) {
    const bool isLast = i + 1 == mEntries.size();
    // DrawEntry leaves its font, colour and image colourizing set and relies on this pair to put
    // them back before the next entry.
    g->PushState();
    // The last scroll step can overshoot, more so at four times the speed, so the final entry is
    // pinned to its resting place.
    DrawEntry(g, mEntries[i], isAtEnd && isLast ? EndPosition() : TopOf(mScrollY, mEntries[i]));
    g->PopState();
  }

  // The frame reaches over the side margins of a wide display.
  const DDInterface* aDisplay = gApp != nullptr ? gApp->mDDInterface : nullptr;
  // A 16:9 display fails both tests and gets the wider box, which reaches DownScale(160) past each
  // side. No display counts as 4:3.
  const bool is4By3 =
      aDisplay == nullptr || aDisplay->mAspect.mNumerator == 4 || aDisplay->mAspect.mDenominator == 3;
  const TRect<int> aBox = is4By3 ? TRect<int>(0, 0, aWidth, aHeight)
                                 : TRect<int>(DownScale(-160), 0, aWidth + DownScale(320), aHeight);
  if (Image* aFrame = IMAGE_CREDITS_FRAME; aFrame != nullptr) g->DrawImageBox(aBox, aFrame);

  if (Font* aFont = FONT_MM_26; aFont != nullptr) {
    g->SetFont(aFont);
    g->SetColor(Color(255, 255, 255, int(0.5f * mHintAlpha)));
    g->DrawString(LocalizedText(161, L"(Click to fast forward)"), DownScale(970), DownScale(1176));
  }
}

void Credits::DrawEntry(Graphics* g, const CreditEntry& theEntry, int theTop) {
  const int aWidth = ScreenWidth();
  if (theEntry.IsPicture()) {
    // The frame sits further right when mirrored, so that it stays round the mirrored picture.
    const int aShift = theEntry.mXFlip ? DownScale(-12) : 0;
    // The shift is negative and is subtracted, so a mirrored frame starts 48 units left of the
    // picture instead of 60, before scaling.
    if (theEntry.mPolaroid) {
      if (Image* aPolaroid = IMAGE_CREDITS_IMAGES_POLAROID; aPolaroid != nullptr)
        g->DrawImageMirror(aPolaroid, aWidth / 2 + theEntry.mX - DownScale(60) - aShift,
                           theTop - DownScale(36), theEntry.mXFlip);
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, int(theEntry.mAlpha)));
    }
    g->DrawImageMirror(theEntry.mImage, aWidth / 2 + theEntry.mX, theTop, theEntry.mXFlip);
    return;
  }
  int aTop = theTop;
  if (!theEntry.mTitle.empty()) {
    const Color& c = theEntry.mTitleColor;
    g->SetFont(theEntry.mTitleFont);
    g->SetColor(Color(c.mRed, c.mGreen, c.mBlue));
    // The text is placed by its baseline, so the ascent turns the entry's top into that line.
    g->WriteString(theEntry.mTitle, theEntry.mX, aTop + theEntry.mTitleFont->GetAscent(), aWidth, 0);
    // This advance has to match the one in LayOut, or the name would run into the next entry.
    aTop += theEntry.mTitleFont->GetHeight() + Scale(theEntry.mSpaceAfterTitle);
  }
  if (!theEntry.mName.empty()) {
    const Color& c = theEntry.mNameColor;
    g->SetFont(theEntry.mNameFont);
    g->SetColor(Color(c.mRed, c.mGreen, c.mBlue));
    g->WriteString(theEntry.mName, theEntry.mX, aTop + theEntry.mNameFont->GetAscent(), aWidth, 0);
  }
}

}  // namespace Fayn
