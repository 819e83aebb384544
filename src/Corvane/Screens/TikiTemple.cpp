#include "Corvane/Screens/TikiTemple.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Resources/ResourceTable.h"
#include "Corvane/Resources/ResourceTableSupport.h"
#include "Corvane/Screens/MainMenu.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/Image.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

namespace Fayn {

TikiTemple::TikiTemple() {
  // The background reaches into the side margins of a wide display.
  mClip = false;
  mFade.SetConstant(1);
  mZoom.SetConstant(1);

  mBackButton = new ButtonWidget(kBackButtonId, this);
  mBackButton->mFingerCursor = true;
  // The back button has no picture at rest: only its highlighted and pressed cels show.
  if (Image* anImage = IMAGE_UI_TIKITEMPLE_BACK; anImage != nullptr) {
    mBackButton->mOverImage = anImage;
    mBackButton->mDownImage = anImage;
    mBackButton->mOverRect = anImage->GetCelRect(0);
    mBackButton->mDownRect = anImage->GetCelRect(1);
    const int x = gApp != nullptr ? gApp->DownScaleNum(ImgXOfs(IMAGE_UI_TIKITEMPLE_BACK_ID) - 160) : 0;
    const int y = gApp != nullptr ? gApp->DownScaleNum(ImgYOfs(IMAGE_UI_TIKITEMPLE_BACK_ID)) : 0;
    mBackButton->Resize(x, y, anImage->GetCelWidth(), anImage->GetCelHeight());
  }
  AddWidget(mBackButton);
}

TikiTemple::~TikiTemple() { RemoveAllWidgets(true, false); }

void TikiTemple::DoSlide(bool opening) {
  mFadeStarting = true;
  if (opening) {
    mFade.SetCurve("b-0,1,0.02,1,####        n~### 3~###");
    mZoom.SetCurve("b;1,1.5,0.02,1,~qft         ~####");
  } else {
    mFade.SetCurve("b-0,1,0.02,1,~###         ~####");
  }
}

void TikiTemple::ButtonDepress(int theId) {
  if (mFadeStarting) return;
  if (theId == kBackButtonId) DoSlide(false);
}

void TikiTemple::Update() {
  Widget::Update();
  const bool isFading = mFade.mRamp == CurvedVal::RAMP_CURVEDATA;
  for (Widget* aChild : mChildren) aChild->SetDisabled(isFading);
  if (!isFading) return;
  MarkDirty();
  if (!mFade.IncInVal()) {
    const double aValue = mFade.GetOutVal();
    if (aValue == 0) {
      // The application removes the temple and deletes it after this update.
      if (gApp != nullptr) gApp->HideTikiTemple();
      return;
    }
    mFade.SetConstant(aValue);
  }
  mFadeStarting = false;
  if (gApp != nullptr && gApp->mMainMenu != nullptr) gApp->mMainMenu->MarkAllDirty();
}

void TikiTemple::Draw(Graphics* g) {
  if (g == nullptr) return;
  g->SetColorizeImages(true);
  g->SetColor(Color(255, 255, 255, int(255 * mFade.GetOutVal())));
  if (Image* anImage = IMAGE_UI_TIKITEMPLE_BKGRND; anImage != nullptr)
    g->DrawImage(anImage, gApp != nullptr ? gApp->ScaleNum(-80) : -80, 0);
  g->SetColorizeImages(false);
}

}  // namespace Fayn
