// Feeds arbitrary bytes to the .pax reader as a composition file, through a manager whose image loader
// finds a small picture for any name, then plays every composition read for 100 updates, drawing each
// onto a memory image. Nothing may touch memory outside the compositions, and the reader's limits keep
// each input's work bounded by its size.
#include "AELib/CompositionMgr.h"
#include "AELib/CumulativeTransform.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FuzzFiles.h"
#include "Module/HostGlue.h"

#include <cstdint>
#include <string>

namespace {

struct Ground {
  std::string mFolder = FuzzMakeUserFolder("pax");
  Fayn::MemoryImage mPicture;

  Ground() {
    setenv("PELLACORD_DATA", mFolder.c_str(), 1);
    Halvorn::ResetResourceFolderCache();
    mPicture.Create(8, 6);
  }
};

Ground* gGround = nullptr;

// Every name finds the picture, except those holding "missing", which find none.
Fayn::SharedImageRef FindPicture(const std::string&, const std::string& theName) {
  Fayn::SharedImageRef aRef;
  if (theName.find("missing") == std::string::npos) aRef = &gGround->mPicture;
  return aRef;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  if (gGround == nullptr) gGround = new Ground();
  FuzzWriteFile(gGround->mFolder + "/input.pax", theData, theSize);

  AELib::CompositionMgr aManager;
  aManager.mLoadImageFunc = &FindPicture;
  if (!aManager.LoadFromFile("input.pax")) return 0;
  AELib::CompositionMgr aCopy(aManager);
  Fayn::MemoryImage aCanvas;
  aCanvas.Create(64, 48);
  Fayn::Graphics g(&aCanvas);
  for (int i = 0; i < 100; ++i) {
    aCopy.UpdateAll();
    AELib::CumulativeTransform aTransform;
    aCopy.DrawAll(&g, i % 2 == 0 ? &aTransform : nullptr, 0.5f);
  }
  return 0;
}
