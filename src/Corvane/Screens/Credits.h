// The roll of end credits after the final boss. Not a widget: the application owns it and hosts it in its
// credits host widget, which forwards updates, drawing and mouse presses. So far the black backdrop fading
// in over the playfield and the menu button sliding into view; the entries of the credits file come later.
#pragma once

#include <cstdint>

namespace Fayn {

class ButtonWidget;
class Graphics;

class Credits {
 public:
  float mScrollY = 0;    // added to every entry's top; falls as the roll rises
  float mFadeAlpha = 0;  // the backdrop's opacity: 255 once the credits cover the screen
  float mHintAlpha = 0;  // the fast-forward hint's opacity, 0 to 255
  float mScrollSpeed = 0;
  int32_t mUpdateCnt = 0;     // updates counted since the backdrop became opaque, while not at the end
  bool mFastForward = false;  // set by the host while a mouse button is held on it
  bool mIsAdventure = true;   // the variant for the normal adventure
  ButtonWidget* mMenuButton = nullptr;  // the host's return button, slid into view; not owned

  Credits() = default;
  Credits(const Credits&) = delete;
  Credits& operator=(const Credits&) = delete;
  // Gives the group "Credits" back when Init loaded it.
  ~Credits();

  // Loads the group "Credits" (its result is not looked at) for the adventure's variant or the heroic one.
  void Init(bool isAdventure);
  // One update: the backdrop fades in by 8 a step; once it is opaque the updates are counted and from the
  // 300th on the menu button slides right by 10 pixels up to its place and the hint fades in.
  void Update();
  // The backdrop over the whole display, side margins included.
  void Draw(Graphics* g);
  // The roll has reached its end. Without entries it never does, so the button still comes.
  bool AtEnd() const { return false; }

 private:
  bool mGroupLoaded = false;
};

}  // namespace Fayn
