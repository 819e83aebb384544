// Feeds arbitrary bytes to the particle library's project file reader. A file it takes must add one
// emitter that runs, draws into a small image and saves; one it refuses must add nothing. Nothing may
// crash, leak, hang, or allocate beyond a small multiple of the input. Seeds come from PINFileSeeds,
// written by the tests' encoder.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "PIL/System.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool theCondition) {
  if (!theCondition) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (theSize > (1u << 20)) return 0;
  Fayn::Buffer aBuffer;
  aBuffer.SetData(theData, static_cast<int>(theSize));
  PIL::System aSystem(16, 16);
  std::vector<std::string> aNames;
  const bool isTaken = aSystem.LoadPIN(aBuffer, &aNames);
  Check(aSystem.mEmitters.size() == (isTaken ? 1u : 0u));
  if (!isTaken) return 0;

  Fayn::MemoryImage aTarget;
  aTarget.Create(64, 48);
  for (int i = 0; i < 3; ++i) {
    aSystem.Update();
    Fayn::Graphics g(&aTarget);
    aSystem.Draw(&g, false, 0, 0);
  }
  Fayn::Buffer aSaved;
  aSystem.Serialize(aSaved, [](Fayn::Image*) { return -1; });
  return 0;
}
