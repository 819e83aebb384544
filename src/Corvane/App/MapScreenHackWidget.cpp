#include "Corvane/App/MapScreenHackWidget.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Map/MapScreen.h"

#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Drawing/Graphics3D.h"
#include "FaynAppFramework/Foundation/FaynTransform.h"

namespace Fayn {

MapScreenHackWidget::MapScreenHackWidget(GameApp* theApp) : mApp(theApp) { mClip = false; }

void MapScreenHackWidget::Update() {
  Widget::Update();
  MapScreen* aMap = mApp->mMapScreen;
  if (aMap != nullptr && aMap->mDirty) MarkDirty();
  if (mStartCountdown == 0) {
    if (aMap == nullptr) return;
    aMap->Update();
    // The end of the fade-out deletes the map from inside its update.
    aMap = mApp->mMapScreen;
    if (aMap == nullptr) return;
    if (aMap->mDone) mStartCountdown = aMap->mRestartIndex != -1 ? 40 : 10;
  } else if (aMap != nullptr && --mStartCountdown == 0) {
    aMap->CleanButtons();
    // The start hides the menu and with it the map and this widget, which the shell deletes later.
    mApp->StartAdventureMode(aMap->mRestartIndex);
  }
}

void MapScreenHackWidget::Draw(Graphics* g) {
  if (mApp->mMapScreen != nullptr) mApp->mMapScreen->Draw(g);
}

void MapScreenHackWidget::DrawAll(ModalFlags* theFlags, Graphics* g) {
  const auto IsZoomed = [this, g] {
    return mApp->mMapScreen != nullptr && mApp->mMapScreen->mZoom.GetOutVal() != 1.0 && g != nullptr &&
           g->Get3D() != nullptr;
  };
  const bool isPushed = IsZoomed();
  if (isPushed) {
    const float aZoom = float(mApp->mMapScreen->mZoom.GetOutVal());
    const float cx = g->mTranslateX + float(mWidth / 2);
    const float cy = g->mTranslateY + float(mHeight / 2);
    FaynTransform2D aTransform;
    aTransform.Translate(-cx, -cy);
    aTransform.Scale(aZoom, aZoom);
    aTransform.Translate(cx, cy);
    g->Get3D()->PushTransform(aTransform, true);
  }
  Widget::DrawAll(theFlags, g);
  // Asked again after drawing, as the map may have let go of its zoom meanwhile; a transform pushed is
  // popped all the same.
  if (isPushed && g->Get3D() != nullptr) g->Get3D()->PopTransform();
}

void MapScreenHackWidget::KeyChar(wchar_t) {}

bool MapScreenHackWidget::MapTakesMouse() {
  MapScreen* aMap = mApp->mMapScreen;
  return aMap != nullptr && mApp->mDialogList.empty() && mStartCountdown == 0 &&
         aMap->mZoom.GetOutVal() == 1.0;
}

void MapScreenHackWidget::MouseLeave() {
  Widget::MouseLeave();
  if (mApp->mMapScreen != nullptr) mApp->mMapScreen->MouseLeave();
}

void MapScreenHackWidget::MouseMove(int x, int y) {
  if (MapTakesMouse()) mApp->mMapScreen->MouseMove(x, y);
}

void MapScreenHackWidget::MouseDown(int x, int y, int) {
  if (MapTakesMouse()) mApp->mMapScreen->MouseDown(x, y);
}

void MapScreenHackWidget::MouseUp(int x, int y) {
  if (MapTakesMouse()) mApp->mMapScreen->MouseUp(x, y);
}

void MapScreenHackWidget::MouseDrag(int x, int y) {
  if (MapTakesMouse()) mApp->mMapScreen->MouseMove(x, y);
}

}  // namespace Fayn
