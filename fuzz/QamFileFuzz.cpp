// Feeds arbitrary bytes to the .qam reader as a file beside two small pictures, then plays whatever loaded
// for 200 updates, drawing each onto a memory image (mirrored loads for inputs of odd length). Nothing may
// touch memory outside the player's records, and the reader's limits keep each input's work bounded.
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FaynAppFramework/Shell/DDInterface.h"
#include "FaynAppFramework/Shell/FaynAppBase.h"
#include "FuzzFiles.h"
#include "ImageLib/ImageWriters.h"
#include "Module/HostGlue.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

// An application with a display (for the shared images) and a folder holding the pictures that the seeds
// name; made once.
struct Ground {
  std::string mFolder = FuzzMakeUserFolder("qam");
  Fayn::DDInterface mDisplay{&mApp};
  Fayn::FaynAppBase mApp;

  Ground() {
    // Pictures are found under the resource folder.
    setenv("PELLACORD_DATA", mFolder.c_str(), 1);
    Halvorn::ResetResourceFolderCache();
    mApp.mDDInterface = &mDisplay;
    Picture("red.png", 8, 4, 0xFFFF0000u);
    Picture("cels.png", 16, 8, 0x80FFFFFFu);
  }
  void Picture(const char* theName, int theWidth, int theHeight, uint32_t theColor) const {
    ImageLib::Image anImage;
    anImage.mWidth = theWidth;
    anImage.mHeight = theHeight;
    anImage.mBits = new uint32_t[size_t(theWidth) * size_t(theHeight)];
    std::fill(anImage.mBits, anImage.mBits + size_t(theWidth) * size_t(theHeight), theColor);
    if (!ImageLib::WritePNGImage(mFolder + "/" + theName, &anImage)) abort();
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  static Ground* sGround = new Ground();
  FuzzWriteFile(sGround->mFolder + "/input.qam", theData, theSize);

  Fayn::TavrinAnim anAnim(1, nullptr);
  if (!anAnim.LoadFile("input.qam", theSize % 2 == 1)) return 0;
  if (!anAnim.Play("Main")) anAnim.Play(0);
  Fayn::MemoryImage aCanvas;
  aCanvas.Create(64, 48);
  Fayn::Graphics g(&aCanvas);
  for (int i = 0; i < 200; ++i) {
    anAnim.Update();
    anAnim.Draw(&g);
  }
  return 0;
}
