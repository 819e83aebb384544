// Writes the seeds of the animation harnesses: with "mod", the mod files of the player's tests (every
// command, its faults and a remap of every form) beside the harness's animation; with "state", blocks
// saved from the harness's animation and from the stand-in fire-breath shape at several points of their
// play, two blocks in a row, and an unloaded player's block.
#include "FuzzFiles.h"
#include "TavrinAnimFuzzGround.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool WriteModSeeds(const std::string& theFolder) {
  const char* const kMods[] = {
      "SetQamFile base.qam\n",
      "# renames\nSetQamFile base.qam\nSetQamFile other.qam\nRemap red* blue*\nRemap\n  *ed.png *ing.png\n"
      "Remap *box* \"\"\nRemap spark \"*2\"\n",
      "SetQamFile base.qam\nSetParam playsample new\nSetParam playsample[2] 'pop,pan=5'\nSetParam *[0] x\n",
      "SetQamFile base.qam\nColorize red.png (128, 256, 64)\nColorize * (1, 2, 3, 4)\nHueShift red* 85\n",
      "SetQamFile base.qam\nColorize red.png (1, 2)\nHueShift red.png\nHueShift none* 3\n",
      "SetQamFile base.qam other.qam\n",
      "Remap a b\n",
      "SetQamFile missing.qam\n",
      "SetQamFile (a b)\nSetQamFile base.qam\nBogus 1\n",
      "SetQamFile 'base.qam\n",
  };
  int i = 0;
  for (const char* aMod : kMods)
    if (!FuzzSaveFile(theFolder + "mod" + std::to_string(i++) + ".txt", aMod)) return false;
  return true;
}

std::string Bytes(const Fayn::Buffer& theBuffer) {
  return std::string(reinterpret_cast<const char*>(theBuffer.GetDataPtr()), size_t(theBuffer.GetDataLen()));
}

bool WriteStateSeeds(const std::string& theFolder) {
  AnimFuzzGround aGround(FuzzMakeUserFolder("animstate-seeds"));
  int aSeed = 0;
  for (const char* aFile : {"anims/base.qam", "anims/breath.qam"}) {
    Fayn::TavrinAnim aPlayer(1, nullptr);
    if (!aPlayer.LoadFile(aFile) || !aPlayer.Play("Main")) return false;
    int aRun = 0;
    for (int anUpdates : {0, 5, 40, 120}) {
      for (; aRun < anUpdates; ++aRun) aPlayer.Update();
      Fayn::Buffer aState;
      aPlayer.SaveState(aState);
      if (anUpdates == 40) {
        Fayn::TavrinAnim anEmpty(2, nullptr);
        anEmpty.SaveState(aState);
      }
      // A seed that the harness's player would refuse would test only the refusal.
      Fayn::TavrinAnim aCheck(3, nullptr);
      if (!aCheck.LoadState(aState)) return false;
      if (!FuzzSaveFile(theFolder + "state" + std::to_string(aSeed++), Bytes(aState))) return false;
    }
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 || (std::string(argv[1]) != "mod" && std::string(argv[1]) != "state")) {
    std::fprintf(stderr, "usage: %s mod|state FOLDER\n", argv[0]);
    return 2;
  }
  const std::string aFolder = std::string(argv[2]) + "/";
  const bool isWritten = std::string(argv[1]) == "mod" ? WriteModSeeds(aFolder) : WriteStateSeeds(aFolder);
  return isWritten ? 0 : 1;
}
