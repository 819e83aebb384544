// The helper library's button for the game's screens: its normal, over and pressed looks are cel
// animations, it plays a hover sound on entry, may tint its over and pressed looks and pulse a highlight
// while the mouse is away, and an optional click mask leaves the unpainted parts of an irregular image
// to the widgets behind it.
#pragma once

#include "BorlLib/Animator.h"
#include "FaynAppFramework/Foundation/Color.h"
#include "FaynAppFramework/Widgets/ButtonWidget.h"

#include <climits>
#include <cstdint>
#include <vector>

namespace Fayn {
class MemoryImage;
class SoundInstance;
}  // namespace Fayn

namespace BorlLib {

class ExtraFaynButton : public Fayn::ButtonWidget {
 public:
  static constexpr int32_t kNoPitch = INT_MAX;

  // Clickable where the value is 0xFFFFFFFF; mRawMaskStride values a row. Not owned; wins over mMaskImage.
  uint32_t* mRawMask = nullptr;
  // Clickable wherever the pixel differs from mMaskValue. Not owned.
  Fayn::MemoryImage* mMaskImage = nullptr;
  uint32_t mMaskValue = 0;
  int32_t mRawMaskStride = 0;
  // Off: nothing is drawn, the button still takes clicks.
  bool mShowButton = true;
  // A playing exclusive sound is stopped for the hover sound (on) or keeps it quiet (off).
  bool mStopOtherSounds = true;
  // An additive highlight that brightens and fades while the mouse is away.
  bool mPulse = false;
  // Not owned.
  std::vector<Fayn::SoundInstance*> mExclusiveSounds;
  Animator mOverAnim;
  Animator mDownAnim;
  Animator mUpAnim;
  Fayn::Color mOverTint{0, 0, 0, 0};
  Fayn::Color mDownTint{0, 0, 0, 0};
  // Played on entry while it is idle. Not owned.
  Fayn::SoundInstance* mHoverSound = nullptr;
  // Played on entry without a usable mHoverSound; -1 for none.
  int32_t mHoverSoundId = -1;
  int32_t mHoverPitch = kNoPitch;
  bool mTintOver = false;
  bool mTintDown = false;
  // A look that starts continues at the cel and timing of the look it replaces.
  bool mSyncAnimFrames = false;
  // Off: drawn as the plain button while the looks still advance.
  bool mUseAnimators = true;

 public:
  ExtraFaynButton(int theId, Fayn::ButtonListener* theListener);
  ~ExtraFaynButton() override;

  void SetMask(uint32_t* thePixels, int theStride);
  void SetMask(Fayn::MemoryImage* theImage, int theValue);
  // A debugging aid: the button's rectangle, half-transparent white.
  void DrawBoundingBox(Fayn::Graphics* g);

  void Update() override;
  void Draw(Fayn::Graphics* g) override;
  void MouseEnter() override;
  void MouseLeave() override;
  using ButtonWidget::MouseDown;
  void MouseDown(int x, int y, int theClickCount) override;
  using ButtonWidget::MouseUp;
  void MouseUp(int x, int y) override;
  bool IsPointVisible(int x, int y) override;

 private:
  // Starts theLook from its first cel; with mSyncAnimFrames it takes over the update count and cel of
  // thePrevious when theLook has more cels than the cel of theCompared (thePrevious when null).
  void StartLook(Animator& theLook, Animator* thePrevious, Animator* theCompared = nullptr);
  void PlayHoverSound();
  // The look of the running animation, for the first pass or the pulse pass.
  void DrawLook(Fayn::Graphics* g, bool isPulse);
  void DrawTinted(Fayn::Graphics* g, Fayn::Image* theImage, int x, int y, int theCel, bool isTinted,
                  const Fayn::Color& theTint);
};

}  // namespace BorlLib
