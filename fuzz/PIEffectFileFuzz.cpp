// Feeds arbitrary bytes to the particle effect reader, as a compact file (.ppf) for inputs of even length and
// as a project file (.ip3) for odd ones, beside a small texture picture, then updates and saves whatever
// loaded. A load must end with a result and an error text or a complete effect, never touch memory outside
// its records, and allocate no more than the input can justify.
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FuzzDisplayGround.h"
#include "FuzzFiles.h"

#include <cstdint>
#include <string>

namespace {

// The textures the seeds name.
struct Ground : FuzzDisplayGround {
  Ground() : FuzzDisplayGround(FuzzMakeUserFolder("pieffect")) {
    for (const char* aName : {"input_0_dot.png", "input_0_star.png", "input_0_puff.png"})
      if (!WritePicture(aName, 8, 8, 0x80FFFFFFu)) abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  static Ground* sGround = new Ground();
  const std::string aName = theSize % 2 == 0 ? "input.ppf" : "input.ip3";
  FuzzWriteFile(sGround->mFolder + "/" + aName, theData, theSize);

  Fayn::PIEffect anEffect;
  const bool isLoaded = anEffect.LoadEffect(aName);
  if (isLoaded != anEffect.mError.empty()) abort();
  if (!isLoaded) return 0;
  anEffect.Update();
  anEffect.SaveAsPPF(sGround->mFolder + "/output.ppf");
  return 0;
}
