// Writes seeds for the Bezier path reader into the folder given as the only argument: saved paths with
// and without a cached image, a one-point path, and a path whose count overstates what follows.
#include "BorlLib/Bezier.h"
#include "FaynAppFramework/Foundation/Buffer.h"
#include "FuzzFiles.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

bool Write(const std::string& thePath, const Fayn::Buffer& theBuffer) {
  return FuzzSaveFile(thePath, theBuffer.GetDataPtr(), size_t(theBuffer.GetDataLen()));
}

}  // namespace

// Writes the seeds into theFolder ("FOLDER/"); false when one was not written.
static bool WriteSeeds(const std::string& theFolder) {
  bool ok = true;

  const std::vector<Fayn::FaynVector2> aPoints = {{10, 10}, {40, 5}, {50, 40}, {20, 60}};
  const std::vector<float> aTimes = {0, 1, 2.5f, 3};
  for (int aSamples : {-1, 40}) {
    BorlLib::Bezier aPath;
    aPath.Init(aPoints.data(), aTimes.data(), int(aPoints.size()));
    if (aSamples > 0) aPath.GenerateCurveImage(Fayn::Color(255, 128, 0, 200), aSamples);
    Fayn::Buffer aBuffer;
    aPath.Serialize(&aBuffer);
    ok &= Write(theFolder + "path-samples" + std::to_string(aSamples), aBuffer);
  }

  Fayn::Buffer aOnePoint;
  aOnePoint.WriteString("0.000000");
  aOnePoint.WriteLong(1);
  aOnePoint.WriteLong(4);
  aOnePoint.WriteLong(-1);
  for (const char* aText : {"0.000000", "3.500000", "-2.000000"}) aOnePoint.WriteString(aText);
  ok &= Write(theFolder + "one-point", aOnePoint);

  Fayn::Buffer aShort;
  aShort.WriteString("12.5");
  aShort.WriteLong(50000);
  aShort.WriteLong(8);
  aShort.WriteLong(0);
  aShort.WriteString("1.0");
  ok &= Write(theFolder + "count-too-large", aShort);
  return ok;
}

int main(int argc, char** argv) { return FuzzSeedMain(argc, argv, WriteSeeds); }
