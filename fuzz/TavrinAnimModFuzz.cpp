// Feeds arbitrary bytes to the animation player as a mod file beside a writer-made animation, then plays
// whatever loaded for 100 updates, drawing each. Mod files are text from disk: unknown commands, wrong
// counts and types must end in a refusal, never in a read outside the parameters or the images.
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FuzzFiles.h"
#include "TavrinAnimFuzzGround.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  static AnimFuzzGround* sGround = new AnimFuzzGround(FuzzMakeUserFolder("animmod"));
  FuzzWriteFile(sGround->mFolder + "/anims/mod.txt", theData, theSize);
  Fayn::TavrinAnim anAnim(1, nullptr);
  if (!anAnim.LoadFile("anims/mod.txt")) return 0;
  if (!anAnim.Play("Main")) anAnim.Play(0);
  Fayn::MemoryImage aCanvas;
  aCanvas.Create(64, 48);
  Fayn::Graphics g(&aCanvas);
  for (int i = 0; i < 100; ++i) {
    anAnim.Update();
    anAnim.Draw(&g);
  }
  return 0;
}
