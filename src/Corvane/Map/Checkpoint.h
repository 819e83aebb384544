// The checkpoint postcard that zooms in over the playfield in adventure play. The reached card shows when
// a zone's sixth level begins (the zone's postcard, its name, the level and the score) and goes at a
// click; the restart card, after the last life is lost, shows the checkpoint level's thumbnail with
// buttons to continue from there or to go back to the main menu. The board creates it as its child,
// advances it and reads its flags, and deletes it once done.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"
#include "FaynAppFramework/Widgets/ButtonListener.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <cstdint>

namespace Fayn {

class ButtonWidget;
class Graphics;
class Image;
class Level;

class Checkpoint : public Widget, public ButtonListener {
 public:
  // Steps of the zoom in and of the fade out.
  static constexpr int kFadeSteps = 75;
  static constexpr float kMaxAlpha = 128.0f;
  static constexpr float kStartScale = 8.0f;

  ButtonWidget* mButtons[2] = {nullptr, nullptr};  // restart card: 0 continue, 1 main menu; children
  Image* mThumbnail = nullptr;                     // restart card: the checkpoint level's; not owned
  Image* mPostcard = nullptr;                      // reached card: the zone's picture; not owned
  FaynString mZoneName;
  FaynString mBossLabel;  // reached card on a boss level: the boss's name in double quotation marks
  int32_t mScore;
  float mAlpha = 0;            // the dimming, 0 to 128; the card's own alpha is twice this
  float mScale = kStartScale;  // the card's zoom, falling to 1
  int32_t mFadeDir = 1;        // 1 zooming in, 0 showing, -1 fading out
  int32_t mLevelNum = 0;       // zone x 10 + number in zone - 10; the largest int for a boss level
  bool mRestartMode;
  bool mDone = false;      // finished: the board removes it
  bool mContinue = false;  // the player chose to go on from the checkpoint

  Checkpoint(Level* theLevel, int theScore, bool theRestartMode);
  Checkpoint(const Checkpoint&) = delete;
  Checkpoint& operator=(const Checkpoint&) = delete;
  ~Checkpoint() override;

  void Update() override;
  void Draw(Graphics* g) override;
  using Widget::MouseDown;
  void MouseDown(int x, int y, int theClickCount) override;
  void ButtonDepress(int theId) override;

  // Hides (or shows again) the postcard and disables it, its buttons too.
  void Disable(bool theDisabled);

 private:
  void InitRestartCard(Level* theLevel);
  void InitReachedCard(Level* theLevel);
  void DrawRestartCard(Graphics* g, int theAlpha);
  void DrawReachedCard(Graphics* g, int theAlpha);
};

}  // namespace Fayn
