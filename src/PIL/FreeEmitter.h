// Lets an emitter emit emitters: a template emitter copied for every emitter made, keyframed creation
// settings and variances over the owning emitter's frames, and lifetime settings given to every emitter
// made.
#pragma once

#include "PIL/CreationKeys.h"
#include "PIL/PILStream.h"

#include <cstdint>

namespace Fayn {
class Buffer;
}  // namespace Fayn

namespace PIL {

class Emitter;
class FreeEmitterSettings;
class FreeEmitterVariance;
class LifetimeSettings;
class StreamReader;

class FreeEmitter : public CreationKeys<FreeEmitterSettings, FreeEmitterVariance> {
 public:
  Emitter* mTemplate = nullptr;  // copied for every emitter made; owned
  bool mKeepAspect = true;       // the size-y factor varies with the size-x variance
  int32_t mIndex = -1;           // the position in the owning emitter's list

  FreeEmitter();
  FreeEmitter(const FreeEmitter& theOther);
  virtual ~FreeEmitter();
  virtual FreeEmitter& operator=(const FreeEmitter& theOther);

  // As a particle type's life-fraction settings; the fraction is also stored in the record.
  LifetimeSettings* AddLifetimeKeyFrame(float theLifeFraction, LifetimeSettings* theSettings,
                                        float theSecondFraction, bool returnCopy);

  // The settings and variance at the frame, a randomised life (updates) and the updates between spawns.
  void GetCreationParams(int theFrame, int* theLife, float* theInterval, FreeEmitterSettings* theSettings,
                         FreeEmitterVariance* theVariance);
  // From the current records; 0 or less gives no age limit.
  int GetRandomizedLife() const;

  void Serialize(Fayn::Buffer& theBuffer, const ImageToId& theImageToId) const;
  bool Deserialize(StreamReader& theReader, const IdToImage& theIdToImage);
};

}  // namespace PIL
