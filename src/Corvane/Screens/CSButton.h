// A level button of the challenge selector: the level's thumbnail, darkened while the cup is locked, with
// its lock, crown or ace-crown icon, the breaking lock and gold sparkle of a newly opened level, and the
// crown that shrinks onto the level just won (drawn over everything through the overlay).
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

namespace Fayn {

class Graphics;
class Image;
class MainMenu;
class PIEffect;

class CSButton : public ButtonWidget {
 public:
  PIEffect* mSparkle = nullptr;  // owned
  int mLockAlpha = 0;            // the breaking lock's opacity, 0 to 255
  int mLockCel = 0;
  Image* mIcon = nullptr;       // lock, crown or ace crown; null for a playable level; not owned
  Image* mThumbnail = nullptr;  // not owned
  FaynString mBestText;
  FaynString mTargetText;
  FaynString mAceText;
  FaynString mLevelId;
  bool mHover = false;
  bool mDimmed = true;  // the cup is locked
  // The level cannot be started: locked, unknown to the level manager, or not set up (no player). Kept
  // apart from the icon, which is null when the lock image did not load.
  bool mLocked = true;
  MainMenu* mMenu;  // the listener when it is the menu; null otherwise

 public:
  CSButton(int theId, ButtonListener* theListener);
  CSButton(const CSButton&) = delete;
  CSButton& operator=(const CSButton&) = delete;
  ~CSButton() override;

  void Update() override;
  void Draw(Graphics* g) override;
  using Widget::DrawOverlay;
  void DrawOverlay(Graphics* g) override;
  void MouseEnter() override;
  void MouseLeave() override;

 private:
  // This button's crown is the one the menu animates now.
  bool CrownAnimating() const;
};

}  // namespace Fayn
