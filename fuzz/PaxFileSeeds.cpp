// Writes the seeds of PaxFileFuzz into the folder given as the last argument, with the stand-in tool's
// .pax writer: every stand-in composition file baked from data/standin-compositions.txt (given as the
// first argument), and the writer's own cases: version 4, footage of a layered file and a sound, loops
// and ping-pong, stretched keyframes, nesting in both orders, an absent layer, an early end marker and a
// fan of nested copies.
#include "FuzzFiles.h"
#include "PaxWriter.h"
#include "StandinCompositions.h"

#include <fstream>
#include <sstream>
#include <string>

namespace {

Pax::Layer Picture(const std::string& theName, int32_t theFootage, int32_t theLength) {
  Pax::Layer aLayer;
  aLayer.mSourceName = theName;
  aLayer.mFootageId = theFootage;
  aLayer.mLength = theLength;
  aLayer.mDivisor = 25;
  return aLayer;
}

Pax::File Cases(int32_t theVersion) {
  Pax::File f;
  f.mVersion = theVersion;
  f.mFootage = {{"red.png", 1, "D:\\art\\red.png", 8, 6},
                {"Glow/Effects.psd", 2, "D:\\art\\Effects.psd", 8, 6},
                {"boom.wav", 3, "C:\\snd\\boom.wav", 0, 0}};
  Pax::Layer aSpin = Picture("spin", 1, 50);
  aSpin.mAdditive = true;
  aSpin.mProperties = {{Pax::ROTATION, 0, 0, true, 11, 2, {{0, 0, 0}, {10, 90, 0}, {20, 180, 0}}, 0, {}},
                       {Pax::OPACITY, 100, 0, true, 10, 0, {{5, 50, 0}, {10, 100, 0}}, 0, {}}};
  Pax::Layer aBaked = Picture("baked", 2, 40);
  aBaked.mProperties = {{Pax::POSITION, 10, 10, false, 10, 0, {}, 3, {{1, 2}, {3, 4}, {5, 6}, {7, 8}}},
                        {Pax::SCALE, 50, 150, false, 10, 0, {{4, 100, 100}}, 0, {}}};
  Pax::Layer aSound = Picture("sound.png", 3, 30);
  aSound.mFirstName = "fx";
  Pax::Layer anAbsent = Picture("gone", 1, 10);
  anAbsent.mPresent = false;
  Pax::Layer aNested = Picture("Inner", 0, 60);
  aNested.mImage = false;
  aNested.mStart = 3;
  aNested.mOffset = 2;
  Pax::Layer aLater = aNested;
  aLater.mSourceName = "Later";
  f.mCompositions = {{"Inner", 32, 32, 30, {aSpin, anAbsent}},
                     {"Main", 64, 48, 60, {aBaked, aNested, aSound, aLater}},
                     {"Later", 16, 16, 20, {aBaked}}};
  return f;
}

// Ten pictures, then theLevels compositions of 40 layers each naming the one before: about 2 KB a level,
// whose copies would multiply without a budget.
Pax::File NestedFan(int theLevels) {
  Pax::File f;
  f.mVersion = 5;
  f.mFootage = {{"red.png", 1, "D:\\art\\red.png", 8, 6}};
  Pax::Composition aBase{"c0", 8, 8, 10, {}};
  for (int i = 0; i < 10; ++i) aBase.mLayers.push_back(Picture("red", 1, 10));
  f.mCompositions.push_back(aBase);
  for (int aLevel = 1; aLevel <= theLevels; ++aLevel) {
    Pax::Composition c{"c" + std::to_string(aLevel), 8, 8, 10, {}};
    for (int i = 0; i < 40; ++i) {
      Pax::Layer aNested = Picture("c" + std::to_string(aLevel - 1), 0, 10);
      aNested.mImage = false;
      c.mLayers.push_back(aNested);
    }
    f.mCompositions.push_back(c);
  }
  return f;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string aFolder = std::string(argv[argc - 1]) + "/";
  std::ifstream aRecipeFile(argv[1]);
  std::stringstream aRecipes;
  aRecipes << aRecipeFile.rdbuf();
  std::vector<Standin::CompositionFileRecipe> aFiles;
  std::string anError;
  if (!aRecipeFile || !Standin::ReadCompositionRecipes(aRecipes.str(), aFiles, anError) || aFiles.empty())
    return 1;
  bool isWritten = true;
  int aNumber = 0;
  for (const Standin::CompositionFileRecipe& aFile : aFiles)
    isWritten = FuzzSaveFile(aFolder + "standin" + std::to_string(++aNumber) + ".pax",
                             Pax::Write(Standin::StandinCompositionFile(aFile))) &&
                isWritten;
  isWritten = FuzzSaveFile(aFolder + "cases4.pax", Pax::Write(Cases(4))) && isWritten;
  isWritten = FuzzSaveFile(aFolder + "cases5.pax", Pax::Write(Cases(5))) && isWritten;
  Pax::File anEarlyEnd = Cases(5);
  anEarlyEnd.mCompositions.resize(1);
  anEarlyEnd.mWriteEndMarker = true;
  anEarlyEnd.mEndMarker = 2;
  isWritten = FuzzSaveFile(aFolder + "nested-fan.pax", Pax::Write(NestedFan(11))) && isWritten;
  // The most of it that stays under 64 KB.
  isWritten = FuzzSaveFile(aFolder + "nested-fan-64k.pax", Pax::Write(NestedFan(32))) && isWritten;
  isWritten = FuzzSaveFile(aFolder + "early-end.pax", Pax::Write(anEarlyEnd) + "trailing bytes") && isWritten;
  return isWritten ? 0 : 1;
}
