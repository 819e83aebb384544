// The dark-frog cut-scene of the final zone, owned by the playfield while it runs. The screen goes black,
// the frog walks to the bottom centre, a dark double takes shape at the top while the frog inflates, looks
// around and shakes, smoke curls from the frog to its double, the double's portrait fades in, blinks and
// speaks three lines, and the black lifts while the next level (the dark frog's fight) fades in.
#pragma once

#include "BorlLib/AfterEffectsTimeline.h"
#include "BorlLib/Component.h"
#include "Corvane/Board/SimpleFadeText.h"

#include <cstdint>
#include <vector>

namespace PIL {
class System;
}

namespace Fayn {

class Graphics;
class Gun;
class Image;
class PIEffect;

// One piece of the cut-scene's background, at its place in screen pixels.
struct BGElementParams {
  Image* mImage = nullptr;
  int32_t mX = 0;
  int32_t mY = 0;
};

// Where the frog walks to and where its double's portrait stands, in the 800 x 600 layout.
inline constexpr float kDarkFrogDestX = 400;
inline constexpr float kDarkFrogDestY = 532;
inline constexpr float kDarkFrogPortraitY = 98;
inline constexpr float kDarkFrogMoveTime = 200;
// Frames of the choreography tables are given at 100 updates a second; the smoke's lives at this rate.
inline constexpr float kDarkFrogFrameMult = 1.5f;

class DarkFrogSequence {
 public:
  enum Stage : int32_t { kWalk = 0, kMain = 1, kSettle = 2, kDialogue = 3, kDone = 4 };

  std::vector<BGElementParams> mBGElements;
  Gun* mGun = nullptr;  // the board's frog, not owned
  int32_t mFrame = 0;   // advanced in stages 1 and 2
  int32_t mStage = kWalk;
  int32_t mBlinkState = 1;  // above 0 the first lid image, 0 the second, below 0 none
  int32_t mStageCounter = 0;
  float mMoveDX = 0;
  float mMoveDY = 0;
  float mMovedX = 0;
  float mMovedY = 0;
  float mMoveStepX = 0;
  float mMoveStepY = 0;
  float mPortraitAlpha = 0;
  float mPortraitX = kDarkFrogDestX;
  float mPortraitY = kDarkFrogPortraitY;
  float mPortraitStepX = 0;
  float mPortraitStepY = 0;
  float mFrogOffsetX = 0;
  float mFrogOffsetY = 0;
  float mHoldTimer = 0;
  float mTattooAlpha = 255;
  bool mHoldRising = true;
  bool mHolding = false;
  bool mFadingOut = false;
  bool mNextLevelPending = true;
  std::vector<BorlLib::AfterEffectsTimeline> mTimelines;
  BorlLib::Component mSpin;              // degrees
  PIL::System* mGenieSmoke = nullptr;    // owned
  PIL::System* mBoilingSmoke = nullptr;  // owned
  PIEffect* mFrogFog = nullptr;          // owned
  std::vector<SimpleFadeText> mTexts;
  int32_t mUpdateCnt = 0;
  int32_t mStartFrame = 1;  // updates before the sequence proper begins

  DarkFrogSequence() = default;
  DarkFrogSequence(const DarkFrogSequence&) = delete;
  DarkFrogSequence& operator=(const DarkFrogSequence&) = delete;
  virtual ~DarkFrogSequence();

  // Takes the board's frog through the application; the board calls it on a start and on a load.
  void Init();
  void Update();
  void Draw(Graphics* g);
  // True once, from the dialogue on: the frog is placed for the next level and the level-complete flag of
  // the volcano's death is cleared.
  bool CanStartNextLevel();
  bool Done() const { return mStage == kDone; }
  bool FadingIn() const { return mStage == kWalk && mStageCounter < 170; }
  bool FadingOut() const { return mFadingOut; }
  bool FadingToLevel() const { return mStage == kDialogue && GetBGAlpha() < 255; }
  float GetBGAlpha() const;
  float GetMoveXAmt() const;
  float GetMoveYAmt() const;

  // The choreography's parts, added in the order they draw.
  void AddStartGroup();
  void AddLooksGroup(int theFirst, bool isHeld);
  void AddShakeGroup();
  void AddInflationGroup(int theFirst, bool isFading, bool isSquashed);
  void MakeSmoke();
  void MakeBackground();

 private:
  void UpdateStage();
  void UpdateDialogue();
  void UpdateFrameEvents();
  void DrawPortrait(Graphics* g);
  void FreeEffects();
};

}  // namespace Fayn
