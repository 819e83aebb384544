// Feeds arbitrary bytes to the particle effect reader, as a compact file (.ppf) for inputs of even length and
// as a project file (.ip3) for odd ones, beside a small texture picture, then updates and saves whatever
// loaded. A load must end with a result and an error text or a complete effect, never touch memory outside
// its records, and allocate no more than the input can justify.
#include "FaynAppFramework/Particles/PIEffect.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FuzzFiles.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// An application with a display (for the shared images) and a folder holding the texture the seeds name.
struct Ground {
  std::string mFolder = FuzzMakeUserFolder("pieffect");
  Fayn::DDInterface mDisplay{&mApp};
  Fayn::FaynAppBase mApp;

  Ground() {
    setenv("PELLACORD_DATA", mFolder.c_str(), 1);
    Halvorn::ResetResourceFolderCache();
    mApp.mDDInterface = &mDisplay;
    ImageLib::Image anImage;
    anImage.mWidth = 8;
    anImage.mHeight = 8;
    anImage.mBits = new uint32_t[64];
    std::fill(anImage.mBits, anImage.mBits + 64, 0x80FFFFFFu);
    for (const char* aName : {"input_0_dot.png", "input_0_star.png", "input_0_puff.png"})
      if (!ImageLib::WritePNGImage(mFolder + "/" + aName, &anImage)) abort();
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
