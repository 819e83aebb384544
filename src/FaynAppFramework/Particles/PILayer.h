// A layer of a running particle effect and the emitters placed on it. So far what the game sets on them:
// each emitter's particle-number scale, reached by index; the player fills in the rest.
#pragma once

#include <cstdint>
#include <vector>

namespace Fayn {

class PIEmitterInstance {
 public:
  float mNumberScale = 1.0f;  // factor on how many particles the emitter releases
};

class PILayer {
 public:
  std::vector<PIEmitterInstance> mEmitterInstanceVector;
  bool mVisible = true;

 public:
  // Null past the last emitter (and for a negative index).
  PIEmitterInstance* GetEmitter(int theIndex) {
    if (theIndex < 0 || size_t(theIndex) >= mEmitterInstanceVector.size()) return nullptr;
    return &mEmitterInstanceVector[size_t(theIndex)];
  }
};

}  // namespace Fayn
