// The frog that shoots the balls. So far what the chains ask of it: its power modes and the bubbles it
// takes over.
#pragma once

#include "Corvane/Chains/PowerType.h"

#include <cstdint>
#include <list>

namespace Fayn {

class Board;
class Bubble;

class Gun {
 public:
  Board* mBoard;
  std::list<Bubble*> mBubbles;  // owned
  int32_t mCannonShots = 0;     // cannon shots left

 public:
  explicit Gun(Board* theBoard);
  Gun(const Gun&) = delete;
  Gun& operator=(const Gun&) = delete;
  virtual ~Gun();

  // The laser and lightning frogs come with the frog's power modes.
  bool LaserMode() const { return false; }
  bool LightningMode() const { return false; }
  bool CannonMode() const { return mCannonShots > 0; }
  // Asked before a curve places a power-up: the frog refuses the powers it is already using.
  bool CanSpawnPowerUp(PowerType theType) const;
  // Takes the bubble over while the level has no boss or lies in zone 5, no level transition runs and the
  // board is playing; a bubble refused is deleted, so the caller never keeps it.
  void AddBubble(Bubble* theBubble);
  void ClearBubbles();
};

}  // namespace Fayn
