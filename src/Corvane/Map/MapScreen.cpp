#include "Corvane/Map/MapScreen.h"

#include <algorithm>

namespace Fayn {

MapScreen::MapScreen() {
  mAlpha.SetConstant(1);
  mZoom.SetConstant(1);
  mCaptionAlpha.SetConstant(1);
}

void MapScreen::Init(bool theUnlock, int theZone, int theLevel, bool, bool theFromMenu) {
  mUnlock = theUnlock;
  // The intro opens a new adventure only: the first level, and not the map opened from the menu.
  mIntro = !theUnlock && theZone == 1 && theLevel == 1 && !theFromMenu;
  // The intro's map stays up until the click that ends the playfield's first-run intro.
  mWaitingForIntroClick = mIntro;
  mZone = std::clamp(theZone, 1, 6);
  mLevel = theLevel;
  mUpdateCnt = 0;
  mZooming = false;
  mIntroZoomStarted = false;
  mOverZone = false;
  mDirty = true;
  mRestartIndex = -1;
  mDone = true;
}

void MapScreen::DoSlide(bool in) {
  if (in) {
    mAlpha.SetCurve("b-0,1,0.02,1,####        n~### 3~###");
    mZoom.SetCurve("b;1,0.35,0.02,1,~###         ~####");
  } else {
    mAlpha.SetCurve("b-0,1,0.02,1,~###         ~####");
  }
}

void MapScreen::Update() {
  ++mUpdateCnt;
  mDirty = false;
}

void MapScreen::MouseMove(int x, int y) {
  mMouseX = x;
  mMouseY = y;
}

void MapScreen::MouseDown(int x, int y) { MouseMove(x, y); }

void MapScreen::MouseUp(int x, int y) { MouseMove(x, y); }

void MapScreen::CloseDone() {
  mZooming = false;
  mDone = true;
}

TPoint<int> MapScreen::GetZoneCenter(int theZone) {
  static const TPoint<int> kCenters[6] = {{1458, 653}, {1120, 305}, {1077, 585},
                                          {692, 532},  {600, 830},  {728, 290}};
  return kCenters[std::clamp(theZone, 1, 6) - 1];
}

}  // namespace Fayn
