// The widget that hosts the adventure map opened from the main menu (the map is not a widget): it updates
// and draws the map, scales it while it zooms, passes it the mouse while it may be used, and starts the
// adventure a little after the map has closed.
#pragma once

#include "FaynAppFramework/Widgets/Widget.h"

#include <cstdint>

namespace Fayn {

class GameApp;
class Graphics;
class ModalFlags;

class MapScreenHackWidget : public Widget {
 public:
  // 0 while the map is in use; set when it has closed, then counts updates down to the adventure start.
  int32_t mStartCountdown = 0;

  explicit MapScreenHackWidget(GameApp* theApp);
  MapScreenHackWidget(const MapScreenHackWidget&) = delete;
  MapScreenHackWidget& operator=(const MapScreenHackWidget&) = delete;

  // Once the map reports its closing done, waits 10 updates (40 when a restart zone was chosen), then takes
  // the map's buttons away and starts the adventure from the chosen zone (-1: the player's progress).
  void Update() override;
  void Draw(Graphics* g) override;
  // Scales the drawing about the widget's centre by the map's zoom while that is not at rest.
  void DrawAll(ModalFlags* theFlags, Graphics* g) override;
  // Typed characters are ignored.
  void KeyChar(wchar_t theChar) override;
  void MouseLeave() override;
  using Widget::MouseDown;
  using Widget::MouseUp;
  void MouseMove(int x, int y) override;
  void MouseDown(int x, int y, int theClickCount) override;
  void MouseUp(int x, int y) override;
  void MouseDrag(int x, int y) override;

 private:
  GameApp* mApp;  // not owned
  // The map may take the pointer: it exists, no dialog is open, no start is counting and it is not zooming.
  bool MapTakesMouse();
};

}  // namespace Fayn
