/*
 * Draws the fading dark layer beneath the dialogs. The fade level lives in the application: Update
 * asks for repaints while it is above zero and the application has the focus, and Draw turns it
 * into an alpha, so no fade state is kept here.
 */
#include "Corvane/Map/UnderDialogWidget.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Map/DialogFrame.h"

#include "FaynAppFramework/Blitters/DDImage.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/ImageFlags.h"
#include "FaynAppFramework/Widgets/WidgetManager.h"

#include <algorithm>
#include <climits>

namespace Fayn {

namespace {

const int kFullShadeAlpha = 160;

}  // namespace

UnderDialogWidget::UnderDialogWidget() {
  mMouseVisible = false;
  mHasAlpha = true;
  // The fill in Draw takes the application's screen bounds, which need not match this widget's own
  // rectangle.
  mClip = false;
}

UnderDialogWidget::~UnderDialogWidget() {
  for (DDImage*& anImage : mShadeImages) {
    delete anImage;
    anImage = nullptr;
  }
}

void UnderDialogWidget::CreateImages() {
  for (DDImage*& anImage : mShadeImages) {
    // Freeing the old image first lets a repeated call replace the pair without a leak.
    delete anImage;
    anImage = new DDImage(gApp != nullptr ? gApp->mDDInterface : nullptr);
    anImage->AddImageFlags(IMAGE_FLAG_RENDER_TARGET);
    anImage->Create(DialogScaleNum(960) / 4, DialogScaleNum(600) / 4);
    anImage->CreateRenderData();
  }
}

void UnderDialogWidget::Update() {
  Widget::Update();
  if (gApp != nullptr && gApp->mDialogFade > 0 && gApp->mHasFocus) MarkDirty();
}

void UnderDialogWidget::Draw(Graphics* g) {
  // Overlays deferred by the widgets below end up under the shade, never over it.
  if (mManager != nullptr) mManager->FlushDeferredOverlayWidgets(INT_MAX);
  if (gApp == nullptr) return;
  // Clamped before use, so the alpha stays within 0 to 160; a fade of 0.5 gives 80.
  const float aFade = std::clamp(gApp->mDialogFade, 0.0f, 1.0f);
  g->SetColor(Color(0, 0, 0, static_cast<int>(kFullShadeAlpha * aFade)));
  g->WinFillRect(gApp->mScreenBounds);
}

}  // namespace Fayn
