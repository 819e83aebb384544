// A layer of a running particle effect and the emitters placed on it. So far what the game sets on them:
// each emitter's particle-number scale, reached by index, and the image its particles take; the player
// fills in the rest.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Fayn {

class Image;

class PIEmitterInstance {
 public:
  float mNumberScale = 1.0f;  // factor on how many particles the emitter releases
  Image* mImage = nullptr;    // when set, the image its particles show in place of the effect's own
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
  // The emitter of that name; emitters are named by their definitions, which come with the reader, so
  // none is found yet.
  PIEmitterInstance* GetEmitter(const std::string&) { return nullptr; }
};

}  // namespace Fayn
