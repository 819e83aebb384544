// Feeds arbitrary bytes to the animation player as a saved state, into a player that holds nothing and
// into one playing the writer-made animation. The read position never passes the data, and a restored
// player plays on, saves, and its block restores again in a fresh player.
#include "FuzzFiles.h"
#include "TavrinAnimFuzzGround.h"

#include <cstdlib>

namespace {

void Restore(Fayn::TavrinAnim& thePlayer, const Fayn::Buffer& theState) {
  theState.SeekFront();
  const bool isRestored = thePlayer.LoadState(theState);
  if (theState.mReadBitPos > theState.GetDataLenBits()) abort();
  if (!isRestored) return;
  for (int i = 0; i < 20; ++i) thePlayer.Update();
  Fayn::Buffer aSaved;
  if (!thePlayer.SaveState(aSaved)) abort();
  Fayn::TavrinAnim aCopy(2, nullptr);
  if (!aCopy.LoadState(aSaved) || !aSaved.AtEnd()) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  static AnimFuzzGround* sGround = new AnimFuzzGround(FuzzMakeUserFolder("animstate"));
  (void)sGround;
  Fayn::Buffer aState;
  aState.SetData(theData, int(theSize));
  Fayn::TavrinAnim anEmpty(1, nullptr);
  Restore(anEmpty, aState);
  Fayn::TavrinAnim aPlaying(1, nullptr);
  if (!aPlaying.LoadFile("anims/base.qam")) abort();
  aPlaying.Play("Main");
  for (int i = 0; i < 30; ++i) aPlaying.Update();
  Restore(aPlaying, aState);
  return 0;
}
