// Feeds arbitrary bytes to a particle effect as a saved state, in the short form (a compact file's start
// state) and in the full form (a saved game's), after a first byte that picks one of three stand-in
// effects. A state must be restored or refused whole: a refused damaged block leaves the effect rewound,
// the read position never passes the data, and whatever was restored plays on, saves and restores again.
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FuzzFiles.h"
#include "StandinStateEffects.h"

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

bool IsRewound(Fayn::PIEffect& theEffect) {
  if (theEffect.mFrameNum != 0) return false;
  for (Fayn::PILayer& aLayer : theEffect.mLayerVector)
    for (Fayn::PIEmitterInstance& anInstance : aLayer.mEmitterInstanceVector)
      if (anInstance.mParticleGroup.mCount != 0 || anInstance.mSuperEmitterGroup.mCount != 0) return false;
  return true;
}

void Restore(Fayn::PIEffect& theSource, const Fayn::Buffer& theState, bool shortForm) {
  std::unique_ptr<Fayn::PIEffect> anEffect(theSource.Duplicate());
  theState.SeekFront();
  bool isDamaged = false;
  const bool isRestored = anEffect->LoadState(theState, shortForm, &isDamaged);
  if (theState.mReadBitPos > theState.GetDataLenBits()) abort();
  if (isRestored && isDamaged) abort();
  if (isDamaged && !IsRewound(*anEffect)) abort();
  if (!isRestored) return;

  for (int i = 0; i < 3; ++i) anEffect->Update();
  Fayn::Buffer aSaved;
  if (!anEffect->SaveState(aSaved, shortForm)) abort();
  std::unique_ptr<Fayn::PIEffect> aCopy(theSource.Duplicate());
  if (!aCopy->LoadState(aSaved, shortForm)) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  static const std::vector<std::unique_ptr<Fayn::PIEffect>>* sEffects =
      new std::vector<std::unique_ptr<Fayn::PIEffect>>(LoadStateEffects(FuzzMakeUserFolder("pistate")));
  if (sEffects->empty()) abort();
  if (theSize < 1) return 0;
  Fayn::PIEffect& aSource = *(*sEffects)[theData[0] % sEffects->size()];
  Fayn::Buffer aState;
  aState.SetData(theData + 1, int(theSize - 1));
  Restore(aSource, aState, true);
  Restore(aSource, aState, false);
  return 0;
}
