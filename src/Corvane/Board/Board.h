// The playfield: the widget on which a level is played. So far what the balls and curves ask of it: the
// running level and the frog, the modes and flags the chains read, the game state and its update count,
// the score, the hallucination timer, the aim guide's ball, the power-up effects it owns, the ball click,
// and the explosions and clear-curve bonuses it is told about (counted and kept until their effects exist).
#pragma once

#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <cstdint>
#include <list>
#include <vector>

namespace Fayn {

class Ball;
class GameApp;
class Gun;
class Level;
class PowerEffect;

// The screen-shake offset in pixels, added to drawing positions; 0 while the screen is still.
extern int32_t gScreenShakeX;
extern int32_t gScreenShakeY;

class Board : public Widget {
 public:
  GameApp* mApp;
  Level* mLevel = nullptr;     // the running copy of the level; owned
  Gun* mGun = nullptr;         // the frog; owned
  int32_t mGameState = 1;      // 1 playing, 2 losing
  int32_t mStateCount = 0;     // updates spent in the current game state
  bool mGauntletMode = false;  // challenge mode
  bool mEndless = false;
  // Play is held (no shot or chain movement) while a tutorial tip or a boss's reaction waits.
  bool mPlayHeld = false;
  bool mTipShown = false;  // a tutorial tip is on screen
  bool mDestroyAll = true;
  bool mInDangerZone = false;  // a chain rolls in its danger zone this update
  int32_t mScore = 0;
  int32_t mBarTargetScore = 0;      // the score that fills the level's bar
  uint32_t mLastBallClickTime = 0;  // board time of the last ball click
  int32_t mHallucinateTimer = 0;
  Ball* mGuideBall = nullptr;             // not owned
  std::list<PowerEffect*> mPowerEffects;  // owned
  // Ball bursts asked for, and where proximity bombs went off, in order.
  int32_t mNumBallExplosions = 0;
  std::vector<TPoint<float>> mProxBombExplosions;
  // The curve numbers of the clear-curve bonuses paid, in order.
  std::vector<int32_t> mClearCurveBonuses;

 public:
  explicit Board(GameApp* theApp);
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;
  ~Board() override;

  Level* GetLevel() { return mLevel; }
  Gun* GetGun() { return mGun; }
  bool GauntletMode() const { return mGauntletMode; }
  bool IsEndless() const { return mEndless; }
  // The score has reached the bar's target; never in challenge mode.
  bool HasAchievedVimu() const { return mScore >= mBarTargetScore && !mGauntletMode; }
  bool DisplayingTip() const { return mTipShown; }
  bool DestroyAll() const { return mDestroyAll; }
  // The level transition comes with the board's level flow.
  bool DoingLevelTransition() const { return false; }
  int GetGameState() const { return mGameState; }
  int GetStateCount() const { return mStateCount; }
  int GetHallucinateTimer() const { return mHallucinateTimer; }
  // Starts a hallucination of theUpdates updates unless one runs; 0 stops it.
  void SetHallucinateTimer(int theUpdates);

  Ball* GetGuideBall() { return mGuideBall; }
  void GuideBallInvalidated() { mGuideBall = nullptr; }
  // A ball is being deleted: the guide forgets it when it pointed at it.
  void CheckShouldClearGuideBall(Ball* theBall) {
    if (mGuideBall != nullptr && mGuideBall == theBall) mGuideBall = nullptr;
  }

  // A ball is being destroyed.
  void BallDeleted(Ball* theBall);
  // A burst at the ball's position; direction and spread in degrees (spread below 0: the effect's own).
  void AddBallExplosionParticleEffect(Ball* theBall, float theDirection, float theSpread);
  void AddProxBombExplosion(float x, float y);
  // The board owns the effect from now on.
  void AddPowerEffect(PowerEffect* theEffect);

  // Points: none for 0 or less, nor ball points on a boss level or the final-boss level; they count
  // towards the score when theCountsToScore is set.
  void IncScore(int thePoints, bool fromBalls, bool theCountsToScore);
  void DoClearCurveBonus(int theCurveNum);
  void SetRollingInDangerZone() { mInDangerZone = true; }
  // Plays the click unless one played within the last 250 ms of board time.
  void PlayBallClick(int theSoundId);
};

}  // namespace Fayn
