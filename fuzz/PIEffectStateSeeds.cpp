// Writes the seeds of PIEffectStateFuzz into the folder given: the states of its three stand-in effects
// after 1, 50 and 300 updates in both forms, each after the byte that picks the effect, and two blocks
// one after another.
#include "FuzzFiles.h"
#include "StandinStateEffects.h"

#include <memory>
#include <string>
#include <vector>

namespace {

std::string Bytes(const Fayn::Buffer& theBuffer, uint8_t theEffect) {
  std::string aBytes(1, char(theEffect));
  aBytes.append(reinterpret_cast<const char*>(theBuffer.GetDataPtr()), size_t(theBuffer.GetDataLen()));
  return aBytes;
}

bool WriteSeeds(const std::string& theFolder) {
  const std::vector<std::unique_ptr<Fayn::PIEffect>> anEffects =
      LoadStateEffects(FuzzMakeUserFolder("pistate-seeds"));
  if (anEffects.empty()) return false;
  for (size_t e = 0; e < anEffects.size(); ++e) {
    std::unique_ptr<Fayn::PIEffect> anEffect(anEffects[e]->Duplicate());
    anEffect->mRandSeeds = {int32_t(e) + 1};
    int aRun = 0;
    for (int anUpdates : {1, 50, 300}) {
      while (aRun < anUpdates) {
        anEffect->Update();
        ++aRun;
      }
      for (bool isShort : {true, false}) {
        Fayn::Buffer aState;
        if (!anEffect->SaveState(aState, isShort)) return false;
        if (anUpdates == 50 && !isShort && !anEffect->SaveState(aState, isShort)) return false;
        const std::string aName =
            std::to_string(e) + "_" + std::to_string(anUpdates) + (isShort ? "_short" : "_full");
        if (!FuzzSaveFile(theFolder + aName, Bytes(aState, uint8_t(e)))) return false;
      }
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) { return FuzzSeedMain(argc, argv, WriteSeeds); }
