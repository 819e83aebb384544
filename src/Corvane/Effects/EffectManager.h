// The owner of the level effects: one instance of each of the ten kinds, handed out by name. Levels borrow
// them; the same object serves every level that names its kind, one level at a time.
#pragma once

#include <string>
#include <vector>

namespace Fayn {

class Effect;
class Level;

class EffectManager {
 public:
  std::vector<Effect*> mEffects;  // owned, in a fixed order

 public:
  EffectManager();
  EffectManager(const EffectManager&) = delete;
  EffectManager& operator=(const EffectManager&) = delete;
  ~EffectManager();

  // Deletes the current effects and builds a fresh set; while the application shuts down the set stays.
  void Reset();
  // The effect of that name (ignoring case) for a level: thePrevious level's instance unchanged when it has
  // one, else the manager's own, reset for theLevelId. Null when no effect has the name.
  Effect* GetEffect(const std::string& theName, const std::string& theLevelId, Level* thePrevious);
  // A fresh set, each effect then copying the one at its position in theOther.
  void CopyFrom(EffectManager* theOther);
};

}  // namespace Fayn
