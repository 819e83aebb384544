/*
 * Keeps one set of effect objects and lends them to levels by name. GetEffect prefers an object
 * the previous level already holds, so a running effect carries on, and otherwise resets the
 * manager's own. Reset replaces the whole set and CopyFrom builds on that, pairing effects by
 * position.
 */
#include "Corvane/Effects/EffectManager.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Effects/BallWake.h"
#include "Corvane/Effects/Effect.h"
#include "Corvane/Effects/Fog.h"
#include "Corvane/Effects/Foliage1.h"
#include "Corvane/Effects/LavaShader.h"
#include "Corvane/Effects/ShadowCanopy1.h"
#include "Corvane/Effects/ShadowCanopy2.h"
#include "Corvane/Effects/WaterEffect1.h"
#include "Corvane/Effects/WaterShader1.h"
#include "Corvane/Effects/WillOWisp.h"
#include "Corvane/LevelRuntime/Level.h"

#include "FaynAppFramework/Foundation/Common.h"

namespace Fayn {

namespace {

bool SameName(const std::string& theFirst, const std::string& theSecond) {
  return StringToLower(theFirst) == StringToLower(theSecond);
}

}  // namespace

EffectManager::EffectManager() { Reset(); }

EffectManager::~EffectManager() {
  for (Effect* anEffect : mEffects) delete anEffect;
}

void EffectManager::Reset() {
  // Levels may still point at the effects while the application goes.
  if (gApp != nullptr && (gApp->mShuttingDown || gApp->mShutdown)) return;
  // Pointers that GetEffect returned earlier are invalid after this, so levels must fetch their
  // effects again.
  for (Effect* anEffect : mEffects) delete anEffect;
  mEffects.clear();
  // CopyFrom matches two managers by index, so this order has to be the same in both.
  mEffects = {new WaterEffect1(), new ShadowCanopy1(), new ShadowCanopy2(), new ShadowCanopy3(),
              new WillOWisp(),    new Foliage1(),      new BallWake(),      new Fog(),
              new WaterShader1(), new LavaShader()};
}

Effect* EffectManager::GetEffect(const std::string& theName, const std::string& theLevelId,
                                 Level* thePrevious) {
  Effect* aPrototype = nullptr;
  for (Effect* anEffect : mEffects) {
    if (anEffect != nullptr && SameName(anEffect->GetName(), theName)) {
      aPrototype = anEffect;
      break;
    }
  }
  // A name the manager does not know gives null before the previous level is even searched.
  if (aPrototype == nullptr) return nullptr;
  if (thePrevious != nullptr) {
    for (Effect* anEffect : thePrevious->mEffects) {
      if (anEffect != nullptr && SameName(anEffect->GetName(), theName)) return anEffect;
    }
  }
  aPrototype->Reset(theLevelId);
  return aPrototype;
}

void EffectManager::CopyFrom(EffectManager* theOther) {
  // The fresh set is made before theOther is checked, so null or the manager itself still leaves
  // newly built effects.
  Reset();
  if (theOther == nullptr || theOther == this) return;
  for (size_t i = 0; i < theOther->mEffects.size() && i < mEffects.size(); ++i) {
    if (mEffects[i] != nullptr && theOther->mEffects[i] != nullptr)
      mEffects[i]->CopyFrom(theOther->mEffects[i]);
  }
}

}  // namespace Fayn
