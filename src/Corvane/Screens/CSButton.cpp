/*
 * Paints a level button in two passes. Draw lays down the thumbnail, shade, icon and breaking
 * lock, and queues an overlay when a crown or sparkle is due; DrawOverlay then paints those above
 * the other widgets. Update steps the sparkle and the lock, but waits while the menu's mCrownState
 * is 0 or more. The crown's state, scale and opacity are read from the menu, so a button whose
 * listener is not a MainMenu draws nothing.
 */
#include "Corvane/Screens/CSButton.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/MainMenu.h"
#include "Corvane/Screens/ScreenImages.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Transform.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Particles/PIEffect.h"

#include <climits>

namespace Fayn {

namespace {

// Above every other overlay: the manager's flush takes the largest int as its end mark and never draws
// an overlay queued at it.
constexpr int kTopOverlay = INT_MAX - 1;

// A cel larger than the button gets a negative offset and hangs over both sides equally. The shake
// moves both axes by the same amount.
void DrawCentredCel(Graphics* g, Image* theImage, int theWidth, int theHeight, int theCel, int theShake) {
  g->DrawImageCel(theImage, (theWidth - theImage->GetCelWidth()) / 2 + theShake,
                  (theHeight - theImage->GetCelHeight()) / 2 + theShake, theCel);
}

}  // namespace

CSButton::CSButton(int theId, ButtonListener* theListener)
    : ButtonWidget(theId, theListener), mMenu(dynamic_cast<MainMenu*>(theListener)) {}

CSButton::~CSButton() { delete mSparkle; }

// Button ids run 13 above the level numbers: id 20 matches a gLastLevel of 7. Without 3D
// acceleration this is false, so Draw shows the icon at once instead of leaving it to the overlay.
bool CSButton::CrownAnimating() const {
  return mMenu != nullptr && mId - 13 == gLastLevel && mMenu->mCrownState >= 0 &&
         mMenu->mApp->Is3DAccelerated();
}

void CSButton::Update() {
  ButtonWidget::Update();
  // Nothing opens while a crown is still landing.
  if (mMenu == nullptr || mMenu->mCrownState >= 0) return;
  if (mSparkle != nullptr) {
    mSparkle->Update();
    MarkDirty();
    // An empty effect is dropped only after frame 10, so one that has not emitted yet survives.
    // The pointer must go back to null, as both drawing passes and the destructor use it.
    if (mSparkle->mCurNumParticles == 0 && mSparkle->mFrameNum > 10) {
      delete mSparkle;
      mSparkle = nullptr;
    }
  }
  // The lock breaks cel by cel, then fades.
  Image* aLock = IMAGE_UI_MAIN_MENU_CS_LOCK_ANIMATION;
  // Without the image the last cel is 0, so the lock goes straight to fading.
  const int aLastCel = aLock != nullptr ? aLock->mColumns - 1 : 0;
  if (mLockCel < aLastCel) {
    if (mUpdateCount % 8 == 0) ++mLockCel;
  } else if (mLockAlpha > 0) {
    // From 255 the steps run down to 1 and then -1, after 128 updates. Draw tests for more than 0,
    // so the negative end value never becomes a colour.
    mLockAlpha -= 2;
  }
}

void CSButton::Draw(Graphics* g) {
  if (mMenu == nullptr) return;
  GameApp* anApp = mMenu->mApp;
  // mInverted flips the result, so an inverted button looks pressed while at rest.
  const bool isPressed = (mIsDown && mIsOver && !mDisabled) != mInverted;
  const int w = anApp->DownScaleNum(240);
  const int h = anApp->DownScaleNum(180);
  const int s = gScreenShake;
  if (mThumbnail != nullptr) {
    g->DrawImage(mThumbnail, s, s, w, h);
    if (mHover) {
      g->SetDrawMode(kDrawAdditive);
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, 100));
      g->DrawImage(mThumbnail, s, s, w, h);
      g->SetColorizeImages(false);
      g->SetDrawMode(0);
    }
    Image* aBorder = IMAGE_UI_MAIN_MENU_THUMBNAILBORDER_UP;
    if (isPressed) {
      if (IMAGE_UI_MAIN_MENU_CH_THUMBNAILOVERLAY != nullptr)
        g->DrawImage(IMAGE_UI_MAIN_MENU_CH_THUMBNAILOVERLAY, s, s, w, h);
      aBorder = IMAGE_UI_MAIN_MENU_THUMBNAILBORDER_DOWN;
    }
    if (aBorder != nullptr) g->DrawImage(aBorder, s, s);
  }
  // The shade comes before the icon and lock, which therefore keep their full brightness. An alpha
  // of 191 leaves about a quarter of the thumbnail's light.
  if (mDimmed) {
    g->SetColor(Color(0, 0, 0, 191));
    g->WinFillRect(0, 0, w, h);
  }
  bool isDeferred = false;
  if (mIcon != nullptr) {
    if (CrownAnimating()) {
      DeferOverlay(kTopOverlay);
      isDeferred = true;
    } else {
      DrawCentredCel(g, mIcon, mWidth, mHeight, 0, s);
    }
  }
  Image* aLock = IMAGE_UI_MAIN_MENU_CS_LOCK_ANIMATION;
  if (mLockAlpha > 0 && aLock != nullptr) {
    g->SetColorizeImages(true);
    g->SetColor(Color(255, 255, 255, mLockAlpha));
    DrawCentredCel(g, aLock, mWidth, mHeight, mLockCel, 0);
    g->SetColorizeImages(false);
  }
  // One deferral draws both the crown and the sparkle.
  if (mSparkle != nullptr && !isDeferred) DeferOverlay(kTopOverlay);
}

void CSButton::DrawOverlay(Graphics* g) {
  if (mMenu == nullptr) return;
  // A crown scaled beyond the button would be cut at its edges without this. The translation then
  // undoes the button's own origin, which is why the positions below add mX and mY.
  g->ClearClipRect();
  g->Translate(-mX, -mY);
  const float aCentreX = float(mX + mWidth / 2);
  const float aCentreY = float(mY + mHeight / 2);
  // Only the crown being won lands here: a sparkle's deferral leaves the icon to Draw.
  if (mIcon != nullptr && CrownAnimating()) {
    Image* aCrown = IMAGE_UI_CS_CROWN_ICON;
    if (mMenu->mCrownState == 1 && aCrown != nullptr) {
      // The ace crown lands on the plain one.
      g->DrawImage(aCrown, mX + (mWidth - aCrown->GetWidth()) / 2, mY + (mHeight - aCrown->GetHeight()) / 2);
    }
    // In state 1 the plain crown is already down at full size, and only the ace crown scales and
    // fades; in the other states the plain crown itself does.
    if (mMenu->mCrownState == 1) aCrown = IMAGE_UI_CS_ACECROWN_ICON;
    if (aCrown != nullptr) {
      g->SetColorizeImages(true);
      g->SetColor(Color(255, 255, 255, int(mMenu->mCrownAlpha)));
      Transform aScale;
      aScale.Scale(mMenu->mCrownScale, mMenu->mCrownScale);
      g->DrawImageTransform(aCrown, aScale, aCentreX, aCentreY);
      g->SetColorizeImages(false);
    }
  }
  // The sparkle needs a negative mCrownState and the crown one of 0 or more, so a single call
  // never paints both.
  if (mSparkle != nullptr && mMenu->mCrownState < 0 && mMenu->mApp->Is3DAccelerated()) mSparkle->Draw(g);
}

void CSButton::MouseEnter() {
  if (mMenu == nullptr) return;
  mMenu->mApp->PlaySample(SOUND_NEW_CHALLENGE_MENU_MOUSEOVER, 5);
  mMenu->ChallengeMouseEvent(this, true);
  mHover = true;
  MarkDirty();
}

void CSButton::MouseLeave() {
  if (mMenu != nullptr) mMenu->ChallengeMouseEvent(this, false);
  mHover = false;
  MarkDirty();
}

}  // namespace Fayn
