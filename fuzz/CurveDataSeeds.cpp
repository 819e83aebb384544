// Writes seeds for the curve reader into the folder given as the only argument: a small curve in every
// file version, one with more power entries than the table, one with tiny steps, and every stand-in
// curve shape.
#include "Corvane/Chains/CurveData.h"
#include "FuzzFiles.h"
#include "StandinCurves.h"
#include "Support/CurveFileWriter.h"

#include <cstdio>
#include <string>

// Writes the seeds into theFolder ("FOLDER/"); false when one was not written.
static bool WriteSeeds(const std::string& theFolder) {
  bool ok = true;

  TestSupport::CurveFile aFile;
  aFile.mEditorBytes = "editor";
  for (int i = 0; i < 30; ++i) {
    Fayn::PathPoint p;
    p.mX = 100.0f + float(i) * 0.75f;
    p.mY = 200.0f - float(i % 7) * 0.5f;
    p.mInTunnel = i < 8;
    p.mPriority = uint8_t(i / 10);
    p.mAbsolute = i == 20;
    aFile.mPoints.push_back(p);
  }
  for (int v = 1; v <= Fayn::gVersion; ++v) {
    aFile.mVersion = v;
    ok &= FuzzSaveFile(theFolder + "version-" + std::to_string(v), aFile.Bytes());
  }
  aFile.mPowerCount = 16;
  ok &= FuzzSaveFile(theFolder + "power-entries-16", aFile.Bytes());
  // Points apart by less than a square can tell.
  for (size_t i = 0; i < aFile.mPoints.size(); ++i) {
    aFile.mPoints[i].mX = float(i) * 1e-40f;
    aFile.mPoints[i].mY = 100.0f;
    aFile.mPoints[i].mAbsolute = true;
  }
  ok &= FuzzSaveFile(theFolder + "tiny-steps", aFile.Bytes());

  for (const std::string& aShape : Standin::CurveShapes()) {
    Fayn::CurveData aData;
    aData.mPointList = Standin::MakeCurveShape(aShape);
    ok &= aData.Save(theFolder + "standin-" + aShape);
  }
  return ok;
}

int main(int argc, char** argv) { return FuzzSeedMain(argc, argv, WriteSeeds); }
