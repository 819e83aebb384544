// One curve of a level with its ball chain. So far what its balls call back: the board it plays on, the
// count of power balls per colour and when each power last went off.
#pragma once

#include "Corvane/Chains/PowerType.h"
#include "Corvane/LevelRuntime/GameHelpers.h"

#include <cstdint>

namespace Fayn {

class Board;
class GameApp;

class CurveMgr {
 public:
  GameApp* mApp;
  Board* mBoard;  // the playfield; null in a level definition's curve
  int32_t mCurveNum;
  // While above 0 the chain's balls flash instead of blinking their power fade.
  int32_t mBarFilledCountdown = 0;
  // Board time at which each power last exploded or expired.
  int32_t mPowerLastTriggerTime[kNumPowerTypes] = {};
  // Chain balls of each colour that carry a power.
  int32_t mColorPowerCount[kNumBallColors] = {};

 public:
  CurveMgr(Board* theBoard, int theCurveNum);
  CurveMgr(const CurveMgr&) = delete;
  CurveMgr& operator=(const CurveMgr&) = delete;
  virtual ~CurveMgr();

  // A ball of the colour gained (theHasPowerup) or lost a power; colours outside 0..5 are ignored, as a
  // ball that is not drawn (colour -1) may carry one.
  void SetColorHasPowerup(int theColor, bool theHasPowerup);
  // A ball's power expired unused: its type counts as triggered now. Types outside 0..13 are ignored.
  void PowerupExpired(PowerType theType);
};

}  // namespace Fayn
