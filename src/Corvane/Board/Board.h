// The playfield: the widget on which a level is played. So far what the balls and curves ask of it: the
// game state and its update count, the hallucination timer, the aim guide's ball, the power-up effects it
// owns, and the explosions it is told about (counted and kept as points until the explosion effects exist).
#pragma once

#include "FaynAppFramework/Foundation/Point.h"
#include "FaynAppFramework/Widgets/Widget.h"

#include <cstdint>
#include <list>
#include <vector>

namespace Fayn {

class Ball;
class GameApp;
class PowerEffect;

// The screen-shake offset in pixels, added to drawing positions; 0 while the screen is still.
extern int32_t gScreenShakeX;
extern int32_t gScreenShakeY;

class Board : public Widget {
 public:
  GameApp* mApp;
  int32_t mGameState = 1;   // 1 playing, 2 losing
  int32_t mStateCount = 0;  // updates spent in the current game state
  int32_t mHallucinateTimer = 0;
  Ball* mGuideBall = nullptr;             // not owned
  std::list<PowerEffect*> mPowerEffects;  // owned
  // Ball bursts asked for, and where proximity bombs went off, in order.
  int32_t mNumBallExplosions = 0;
  std::vector<TPoint<float>> mProxBombExplosions;

 public:
  explicit Board(GameApp* theApp);
  Board(const Board&) = delete;
  Board& operator=(const Board&) = delete;
  ~Board() override;

  int GetGameState() const { return mGameState; }
  int GetStateCount() const { return mStateCount; }
  int GetHallucinateTimer() const { return mHallucinateTimer; }
  // Starts a hallucination of theUpdates updates unless one runs; 0 stops it.
  void SetHallucinateTimer(int theUpdates);

  Ball* GetGuideBall() { return mGuideBall; }
  void GuideBallInvalidated() { mGuideBall = nullptr; }

  // A ball is being destroyed.
  void BallDeleted(Ball* theBall);
  // A burst at the ball's position; direction and spread in degrees (spread below 0: the effect's own).
  void AddBallExplosionParticleEffect(Ball* theBall, float theDirection, float theSpread);
  void AddProxBombExplosion(float x, float y);
  // The board owns the effect from now on.
  void AddPowerEffect(PowerEffect* theEffect);
};

}  // namespace Fayn
