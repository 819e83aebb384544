// The joke ending of the final zone, owned by the playfield while it runs: the frog leaps out, two wooden
// planks close like a mouth, the frog drops back in, GAME OVER and YOU WIN fall into place over a roll of
// names, a stone idol crashes down, the names tumble and the letters fly apart, the screen goes black with
// faint tiki faces breathing smoke, and the idol speaks three lines before the next level starts under it.
// It saves nothing: a game saved during it starts it again.
#pragma once

#include "BorlLib/AfterEffectsTimeline.h"
#include "Corvane/Board/SimpleFadeText.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Fayn {

class Board;
class FrogFlyOff;
class Graphics;
class Gun;
class Image;
class PIEffect;

// The steps of the lower plank's bite.
inline constexpr int MAX_BOTTOM_WOOD_COUNT = 5;

// One credit name.
struct FakeCreditsText {
  Image* mImage = nullptr;  // not owned
  float mX = 0;
  float mY = 0;
  float mAngle = 0;  // radians
  float mSpin = 0;   // radians per update
  bool mFalling = false;
};

// One wooden header letter.
struct HeaderLetter {
  Image* mImage = nullptr;  // not owned
  float mAngle = 0;
  float mSpin = 0;
  float mVX = 0;
  float mVY = 0;
  float mX = 0;
  float mY = 0;
  int32_t mSwingCount = 0;
  int32_t mSwingTimer = 0;

  HeaderLetter() = default;
  explicit HeaderLetter(Image* theImage) : mImage(theImage) {}
};

// A piece of the idol's landing.
struct RockBits {
  Image* mImage = nullptr;  // not owned
  float mAlpha = 0;
  float mX = 0;
  float mY = 0;
  float mVX = 0;
  float mVY = 0;
  float mGravity = 0;
};

// A faint tiki face that breathes smoke now and then; the credits own the breath effect.
class TikiComponent : public BorlLib::AfterEffectsTimeline {
 public:
  bool mActive = false;
  PIEffect* mBreath = nullptr;  // null for a face without a mouth, or when the effect is missing
};

class FakeCredits {
 public:
  static constexpr int kNumNames = 10;
  static constexpr int kNumLetters = 8;

  std::vector<TikiComponent> mTikis;
  std::vector<SimpleFadeText> mTexts;
  std::unique_ptr<FrogFlyOff> mFlyOff;
  FakeCreditsText mCreditTexts[kNumNames];
  HeaderLetter mLetters[kNumLetters];
  std::vector<RockBits> mRockBits;
  float mWoodTopY = 0;  // screen pixels
  float mWoodBottomY = 0;
  float mShakeOffset = 0;  // extra y of the upper plank while the screen shakes
  float mBackgroundAlpha = 0;
  int32_t mWoodState = 0;  // lower plank: 0 sliding in, 1 opening, -1 closing
  int32_t mWoodCount = 0;
  int32_t mStage = 0;  // 0 to 10
  int32_t mStageCounter = 0;
  int32_t mUpdateCnt = 0;
  int32_t mShakeTimer = 0;
  float mGameTextY = 0;  // 800 x 600 space
  float mYouTextY = 0;
  float mStoneBossY = 0;
  float mBlackAlpha = 0;
  bool mDone = false;
  bool mNextLevelReady = false;
  bool mSceneClosed = false;  // the next level has started: the credits' scenery is no longer drawn
  int32_t mStoneBossX = 0;    // screen pixels
  Gun* mGun = nullptr;        // not owned

 public:
  FakeCredits();
  FakeCredits(const FakeCredits&) = delete;
  FakeCredits& operator=(const FakeCredits&) = delete;
  virtual ~FakeCredits();

  void Init(Gun* theGun);
  void Update();
  void Draw(Graphics* g);
  bool Done() const { return mDone; }
  // True once, after the idol's lines have faded out; from then on the new level's boss stands in for
  // the idol.
  bool CanStartNextLevel();
  bool HasClosedScene() const { return mStage > 1; }
  bool IsFullyOpaque() const { return (mStage > 2 || mBackgroundAlpha >= 255) && mStage <= 9; }

 private:
  Board* TheBoard() const;
  void FreeBreaths();
  void InitTikis();
  void Shake(int theUpdates) { mShakeTimer = theUpdates; }
  void UpdateStage();
  void UpdatePlanks();
  void UpdateHeaders();
  void UpdateIdol();
  void UpdateFallingNames();
  void UpdateLines();
  void UpdateRocks();
  void UpdateLetters();
  void UpdateTikis();
  void DrawScenery(Graphics* g);
  void DrawDark(Graphics* g);
  void DrawIdol(Graphics* g);
};

}  // namespace Fayn
