/*
 * A widget that hosts the application's Credits object: it passes updates, drawing and mouse
 * presses on to it and lays a menu button on top that leaves the credits. Credits is reached
 * through the application at each call and may be null, in which case the handlers leave it alone.
 */
#include "Corvane/App/CreditsHackWidget.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Screens/Credits.h"

#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <climits>

namespace Fayn {

CreditsHackWidget* gCreditsHackWidget = nullptr;

CreditsHackWidget::CreditsHackWidget(GameApp* theApp) : mApp(theApp) {
  // One below the largest int, for both priority and z-order, which places it above practically
  // any other widget.
  mPriority = INT_MAX - 1;
  mZOrder = INT_MAX - 1;
  mHasAlpha = true;
  mHasTransparencies = true;
  mClip = false;

  mMenuButton = new ButtonWidget(kMenuButtonId, this);
  mMenuButton->mFingerCursor = true;
  Image* anImage = IMAGE_CREDITS_MENU_BUTTON;
  int aWidth = 0;
  int aHeight = 0;
  if (anImage != nullptr) {
    mMenuButton->mButtonImage = anImage;
    mMenuButton->mOverImage = anImage;
    mMenuButton->mDownImage = anImage;
    // The button image is a strip of cels: 0 normal, 1 under the pointer, 2 pressed. Without the
    // image the button keeps a size of zero.
    mMenuButton->mNormalRect = anImage->GetCelRect(0);
    mMenuButton->mOverRect = anImage->GetCelRect(1);
    mMenuButton->mDownRect = anImage->GetCelRect(2);
    aWidth = anImage->GetCelWidth();
    aHeight = anImage->GetCelHeight();
  }
  mMenuButton->Resize(mApp->DownScaleNum(-160) - aWidth, mApp->mHeight - mApp->ScaleNum(57, -1), aWidth,
                      aHeight);
  AddWidget(mMenuButton);
  // Credits gets a plain pointer to the button, which stays a child of this widget.
  if (mApp->mCredits != nullptr) mApp->mCredits->mMenuButton = mMenuButton;
}

CreditsHackWidget::~CreditsHackWidget() { RemoveAllWidgets(true, false); }

void CreditsHackWidget::Update() {
  Widget::Update();
  // Without focus the credits stand still, since they advance only through this call.
  if (mApp->mCredits == nullptr || !mApp->mHasFocus) return;
  MarkDirty();
  mApp->mCredits->Update();
}

void CreditsHackWidget::Draw(Graphics* g) {
  if (mApp->mCredits != nullptr) mApp->mCredits->Draw(g);
}

void CreditsHackWidget::MouseDown(int, int, int) {
  // Fast forward lasts while the mouse is held; MouseUp ends it.
  if (mApp->mCredits != nullptr) mApp->mCredits->mFastForward = true;
}

void CreditsHackWidget::MouseUp(int, int) {
  if (mApp->mCredits != nullptr) mApp->mCredits->mFastForward = false;
}

void CreditsHackWidget::ButtonPress(int) {
  if (mApp->mDDInterface != nullptr) mApp->mDDInterface->SetCursorImage(nullptr);
}

void CreditsHackWidget::ButtonDepress(int) {
  // Leaves on release of the button, not on the press.
  if (mApp->mCredits != nullptr) mApp->ReturnFromCredits();
}

}  // namespace Fayn
