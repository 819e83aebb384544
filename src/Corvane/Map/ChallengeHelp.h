// The challenge mode's "HOW TO PLAY" panel over the playfield: the screen darkened except a window onto
// the bonus bar at the top, an arrow and label pointing at it, one framed page of explanation and one
// button. Opened at a challenge start it reads "Play" with a "Don't show again" box; opened from the
// options it reads "OK" alone. The board opens it, owns it as a child and closes it on the release.
#pragma once

#include "BorlLib/CommonGraphics.h"

#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <vector>

namespace Fayn {

class Board;
class DialogButton;
class MemoryImage;
class PIEffect;
class VimuCheckbox;

class ChallengeHelp : public Widget, public ButtonListener {
 public:
  // The soft edge of the undimmed window: ten dark one-pixel rings inside its border; owned.
  MemoryImage* mHoleEdgeImage = nullptr;
  DialogButton* mCloseButton = nullptr;  // id 0, "OK" or "Play"; a child widget
  // The logical screen outside the window.
  std::vector<BorlLib::MaskedRect> mDimRects;
  PIEffect* mEffect = nullptr;  // borrowed from the application's effect pool; advanced, not drawn
  bool mOkOnly;                 // the OK button alone (opened from the options)
  Board* mBoard = nullptr;      // set by the board that opens it; not owned
  VimuCheckbox* mDontShowCheckbox = nullptr;  // "Don't show again", id 1, no listener; null when mOkOnly

  explicit ChallengeHelp(bool theOkOnly);
  ChallengeHelp(const ChallengeHelp&) = delete;
  ChallengeHelp& operator=(const ChallengeHelp&) = delete;
  ~ChallengeHelp() override;

  void RemoveAllWidgets(bool doDelete = false, bool recursive = false) override;
  void Update() override;
  void Draw(Graphics* g) override;
  // Any release closes the panel through the board, which queues it for deletion.
  void ButtonDepress(int theId) override;
  void ButtonPress(int theId) override;
  using ButtonListener::ButtonPress;

  // The window onto the bonus bar, in screen units.
  static TRect<int> HoleRect();
};

}  // namespace Fayn
