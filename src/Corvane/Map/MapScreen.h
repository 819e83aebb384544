// The adventure map: the six zones, the path between them and the postcard book. The playfield keeps one
// for its zone intros and unlocks; the application opens one from the main menu in a host widget. So far
// what those owners read and call: it draws nothing and is done as soon as it is set up, so an intro passes
// at once (a new adventure's waits for the playfield's intro click) and the map opened from the menu goes
// on with the player's adventure.
#pragma once

#include "FaynAppFramework/Foundation/CurvedVal.h"
#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Foundation/Rect.h"
#include "FaynAppFramework/Widgets/ButtonListener.h"

#include <cstdint>

namespace Fayn {

class Graphics;
class WidgetContainer;

class MapScreen : public ButtonListener {
 public:
  bool mUnlock = false;
  bool mIntro = false;
  int32_t mZone = 1;   // 1 to 6
  int32_t mLevel = 1;  // the level's number in its zone; the largest int for the zone's boss level
  bool mDirty = true;  // the map changed this update
  bool mDone = false;  // the map has finished and its owner may go on
  bool mZooming = false;
  bool mIntroZoomStarted = false;
  // The intros' clicks: a zone card was clicked (cleared when the closing ends), the map is closing, it
  // waits for the click that ends the first-run intro, and its two fades (the second for 3D).
  bool mZoneClicked = false;
  bool mClosing = false;
  bool mWaitingForIntroClick = false;
  CurvedVal mFade[2];
  bool mOverZone = false;
  int32_t mMouseX = 0;
  int32_t mMouseY = 0;
  float mMapX = 0;  // horizontal shift of the whole map
  int32_t mUpdateCnt = 0;
  int32_t mRestartIndex = -1;  // the zone whose postcard was chosen for a restart, 1 to 6; -1 for none
  // The container the map's buttons go into: the host widget when the application opened the map.
  WidgetContainer* mParent = nullptr;
  CurvedVal mAlpha;  // the whole map's opacity, 0 to 1
  CurvedVal mZoom;   // the scale the host applies to the map; 1 at rest
  CurvedVal mEnterPromptAlpha;
  CurvedVal mCaptionAlpha;
  // The zone cards on the open book, on the screen; entry zone - 1. A zone start's loading text starts
  // from the picked card.
  TRect<int> mPostcardRects[6];

  MapScreen();
  MapScreen(const MapScreen&) = delete;
  MapScreen& operator=(const MapScreen&) = delete;
  virtual ~MapScreen() = default;

  // theLevel counts from 1 within theZone.
  void Init(bool theUnlock, int theZone, int theLevel, bool theRestartChoice, bool theFromMenu);
  // Starts the fade in (scaling the map as well) or out, 50 updates.
  void DoSlide(bool in);
  void Update();
  void Draw(Graphics*) {}
  void MouseMove(int x, int y);
  void MouseDown(int x, int y);
  void MouseUp(int x, int y);
  virtual void MouseLeave() {}
  // Takes the map's buttons out of their container; the shell deletes them later.
  void CleanButtons() {}
  // The owner has finished with the map.
  void CloseDone();
  // The zone's centre in 1600 by 1200 art units; zones 1 to 6 (others are clamped).
  static TPoint<int> GetZoneCenter(int theZone);
};

}  // namespace Fayn
