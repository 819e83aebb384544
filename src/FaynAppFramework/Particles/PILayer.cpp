/*
 * Looks up a layer's emitters by definition name or by index and hands out pointers into the
 * layer's own vector, which hold only until that vector reallocates.
 */
#include "FaynAppFramework/Particles/PILayer.h"

#include "FaynAppFramework/Particles/PIEffectDef.h"
#include "System/NarrowString.h"

namespace Fayn {

PIEmitterInstance* PILayer::GetEmitter(const std::string& theName) {
  for (PIEmitterInstance& anEmitter : mEmitterInstanceVector) {
    if (theName.empty()) return &anEmitter;
    // An emitter without a definition has no name to compare, so only its index or an empty name
    // reaches it.
    const PIEmitterInstanceDef* aDef = anEmitter.mEmitterInstanceDef;
    if (aDef != nullptr && stricmp(aDef->mName.c_str(), theName.c_str()) == 0) return &anEmitter;
  }
  return nullptr;
}

PIEmitterInstance* PILayer::GetEmitter(int theIndex) {
  if (theIndex < 0 || size_t(theIndex) >= mEmitterInstanceVector.size()) return nullptr;
  return &mEmitterInstanceVector[size_t(theIndex)];
}

}  // namespace Fayn
