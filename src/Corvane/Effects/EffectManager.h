// The owner of the level effects, one instance of each kind, handed out by name. No effect kind exists
// yet, so the set is empty and every name is unknown.
#pragma once

#include <string>
#include <vector>

namespace Fayn {

class Effect;
class Level;

class EffectManager {
 public:
  std::vector<Effect*> mEffects;  // owned

 public:
  EffectManager();
  EffectManager(const EffectManager&) = delete;
  EffectManager& operator=(const EffectManager&) = delete;
  ~EffectManager();

  // Deletes the current effects and builds a fresh set.
  void Reset();
  // The effect of that name for a level, reusing thePrevious level's instance when it has one; null when
  // no effect has the name.
  Effect* GetEffect(const std::string& theName, const std::string& theLevelId, Level* thePrevious);
};

}  // namespace Fayn
