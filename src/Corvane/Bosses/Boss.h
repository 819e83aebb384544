// A level's boss. A level definition keeps one filled from the level file; each play gets its own boss
// made from it. So far what the chains and the level ask of it: whether the chains may advance, its alpha,
// the bomb balls it sends down the curves, its name, level and difficulty key, and copying.
#pragma once

#include "FaynAppFramework/Foundation/Common.h"

#include <cstdint>

namespace Fayn {

class Graphics;
class Level;

class Boss {
 public:
  float mAlpha = 255.0f;  // limits the alpha of the curves' ink blots
  // Fewest and most new balls between two bomb balls; a minimum of 0 or less sends none.
  int32_t mBombFreqMin = 0;
  int32_t mBombFreqMax = 0;
  int32_t mBombDuration = 0;  // power count of a bomb ball
  FaynString mDisplayName;    // the level's display name
  Level* mLevel;              // the level it plays on; null in a definition
  FaynString mDifficultyKey;  // under which the difficulty object looks up its parameter ranges

 public:
  explicit Boss(Level* theLevel = nullptr) : mLevel(theLevel) {}
  // Member-wise: a boss for play is made as a copy of its definition.
  Boss(const Boss&) = default;
  Boss& operator=(const Boss&) = default;
  virtual ~Boss() = default;

  // A new boss of the same class copied from this definition. Each boss class gives its own.
  virtual Boss* Instantiate() { return new Boss(*this); }
  // Finishes a boss made by Instantiate from the definition given.
  virtual void PostInstantiationHook(Boss*) {}
  virtual void Update(float) {}
  virtual void PlayerStartedFiring() {}
  // Whether the frog may fire now; each boss answers for itself.
  virtual bool AllowFrogToFire() { return true; }
  // What the boss draws under everything else of the level.
  virtual void DrawBottomLevel(Graphics*) {}
  // False stops the chains' pull-back and backwards motion.
  virtual bool CanAdvanceBalls() { return true; }
};

}  // namespace Fayn
