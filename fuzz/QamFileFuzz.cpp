// Feeds arbitrary bytes to the .qam reader as a file beside two small pictures, then plays whatever loaded
// for 200 updates, drawing each onto a memory image (mirrored loads for inputs of odd length). Nothing may
// touch memory outside the player's records, and the reader's limits keep each input's work bounded.
#include "FaynAppFramework/Animation/TavrinAnim.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FuzzDisplayGround.h"
#include "FuzzFiles.h"

#include <cstdint>
#include <string>

namespace {

// The pictures that the seeds name; made once.
struct Ground : FuzzDisplayGround {
  Ground() : FuzzDisplayGround(FuzzMakeUserFolder("qam")) {
    if (!WritePicture("red.png", 8, 4, 0xFFFF0000u) || !WritePicture("cels.png", 16, 8, 0x80FFFFFFu)) abort();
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
