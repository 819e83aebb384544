// Writes the seeds of PIEffectFileFuzz into the folder given as the last argument: compact files from the
// stand-in set's effect writer (one of each recipe, one with named layers and emitters) and project files
// from the test encoder, with a cel of each depth, repeated classes and a super emitter's archive numbers.
#include "FuzzFiles.h"
#include "StandinEffects.h"
#include "Support/PIEffectFiles.h"

#include <fstream>
#include <iterator>
#include <string>

int main(int theArgc, char** theArgv) {
  if (theArgc < 2) return 2;
  const std::string aFolder = theArgv[theArgc - 1];
  const char* const kRecipes[] = {"burst", "sparkle", "flame", "smoke", "glow",
                                  "beam",  "trail",   "swarm", "ring"};
  // Each effect is written as input.ppf, so that its texture names are those the harness provides.
  const std::string aScratch = FuzzMakeUserFolder("pieffect-seeds");
  int aNumber = 0;
  for (const char* aRecipeName : kRecipes) {
    Standin::EffectRecipe aRecipe;
    aRecipe.mKey = aRecipeName;
    aRecipe.mRecipe = aRecipeName;
    if (aNumber == 0) aRecipe.mLayers = {{"Cannon", 0xFFFFFFFFu, {"Large fragments", "Small fragments"}}};
    if (!Standin::WriteStandinEffect(aRecipe, {}, aScratch + "/input.ppf")) return 1;
    std::ifstream aStream(aScratch + "/input.ppf", std::ios::binary);
    std::string aBytes((std::istreambuf_iterator<char>(aStream)), std::istreambuf_iterator<char>());
    // Compact seeds are of even length (bytes after the file's end are never read): the harness reads odd
    // inputs as project files.
    if (aBytes.size() % 2 == 1) aBytes.push_back('\0');
    if (!FuzzSaveFile(aFolder + "/" + std::to_string(aNumber++) + "_" + aRecipeName + ".ppf", aBytes))
      return 1;
  }
  for (int aDepth : {8, 32}) {
    std::string aBytes = TestSupport::SampleProjectFile(aDepth);
    if (aBytes.size() % 2 == 0) aBytes.push_back('\0');
    if (!FuzzSaveFile(aFolder + "/project" + std::to_string(aDepth) + ".ip3", aBytes)) return 1;
  }
  return 0;
}
