#include "Corvane/Effects/EffectManager.h"

#include "Corvane/Effects/Effect.h"

namespace Fayn {

EffectManager::EffectManager() { Reset(); }

EffectManager::~EffectManager() {
  for (Effect* anEffect : mEffects) delete anEffect;
}

void EffectManager::Reset() {
  for (Effect* anEffect : mEffects) delete anEffect;
  mEffects.clear();
}

Effect* EffectManager::GetEffect(const std::string&, const std::string&, Level*) { return nullptr; }

}  // namespace Fayn
