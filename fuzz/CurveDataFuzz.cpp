// Feeds arbitrary bytes to the game as a curve file: the way points load it (falling back to the dummy
// curve when it is unusable), every point's geometry is worked out, balls are placed along it and the
// curve is drawn. A file the reader takes must also survive being saved and read again.
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveData.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "FaynAppFramework/Drawing/Graphics.h"
#include "FaynAppFramework/Images/MemoryImage.h"
#include "FuzzFiles.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Check(bool theCondition) {
  if (!theCondition) abort();
}

void CheckGeometry(Fayn::WayPointMgr& theCurve) {
  const int aCount = theCurve.GetNumPoints();
  Check(aCount >= Fayn::WayPointMgr::kMinPoints);
  for (int i = 0; i < aCount; ++i) {
    theCurve.CalcAvgRotationForPoint(i);
    const Fayn::WayPoint& p = theCurve.GetWayPointList()[size_t(i)];
    Check(p.mPerpendicularDone && p.mAvgRotationDone);
    Check(p.mRotation >= 0 && p.mRotation <= 6.28318f);
    Check(std::isfinite(p.mAvgRotation));
    Check(std::fabs(p.mPerpendicular.Magnitude() - 1.0f) < 0.01f);
    Check(p.mPriority <= 4);
    (void)theCurve.InTunnel(i);
    (void)theCurve.GetPriority(i);
  }
  (void)theCurve.CheckDiscontinuity(0, aCount);
  (void)theCurve.GetPointPos(float(aCount) * 0.5f);
  (void)theCurve.CalcPerpendicular(-3.5f);
}

// Balls at the start, the middle, the end and past both ends, with and without wrap: each lands on a
// finite position, and the search for room beside another ball ends in either direction.
void PlaceBalls(Fayn::WayPointMgr& theCurve) {
  const int aCount = theCurve.GetNumPoints();
  const float kPlaces[] = {-2.5f, 0, float(aCount) * 0.5f + 0.25f, float(aCount - 1), float(aCount) + 3.5f};
  for (float aPlace : kPlaces) {
    for (bool wrap : {false, true}) {
      for (bool forward : {false, true}) {
        Fayn::Ball aFixed;
        Fayn::Ball aMoving;
        theCurve.SetWayPoint(&aFixed, aPlace, wrap);
        Check(aFixed.GetWayPoint() == aPlace);
        Check(std::isfinite(aFixed.GetX()) && std::isfinite(aFixed.GetY()));
        Check(std::isfinite(aFixed.GetRotation()));
        theCurve.SetWayPoint(&aMoving, aPlace, wrap);
        theCurve.FindFreeWayPoint(&aFixed, &aMoving, forward, wrap, 0);
        Check(std::isfinite(aMoving.GetX()) && std::isfinite(aMoving.GetY()));
        // Without wrap the search ends one point off the curve, or where it started when already off.
        if (!wrap)
          Check(aMoving.GetWayPoint() >= std::min(-1.0f, aPlace) &&
                aMoving.GetWayPoint() <= std::max(float(aCount), aPlace));
        (void)theCurve.InTunnel(&aMoving, true);
        (void)theCurve.InTunnel(&aMoving, false);
        const int aPriority = theCurve.GetPriority(&aMoving);
        Check(aPriority >= 0 && aPriority <= 4);
      }
    }
  }
}

void Draw(Fayn::WayPointMgr& theCurve) {
  Fayn::MemoryImage anImage;
  anImage.Create(64, 64);
  Fayn::Graphics g(&anImage);
  theCurve.DrawCurve(&g, Fayn::Color(255, 0, 0), 0);
  for (int aPriority = 0; aPriority <= 4; ++aPriority) theCurve.DrawTunnel(&g, aPriority);
}

// A file the reader takes, written back by the saver, reads again with the same points.
void CheckSaveRoundTrip(const std::string& theFolder, const std::string& theInput) {
  Fayn::CurveData aData;
  if (!aData.Load(theInput)) return;
  const std::string aSaved = theFolder + "/saved.dat";
  Check(aData.Save(aSaved));
  Fayn::CurveData aReread;
  Check(aReread.Load(aSaved));
  Check(aReread.mPointList.size() == aData.mPointList.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* theData, size_t theSize) {
  static const std::string sFolder = FuzzMakeUserFolder("curve");
  const std::string anInput = sFolder + "/input.dat";
  FuzzWriteFile(anInput, theData, theSize);

  Fayn::WayPointMgr aCurve;
  Fayn::CurveDesc aDesc;
  Check(aCurve.LoadCurve(anInput, &aDesc, Fayn::MirrorType_None));
  CheckGeometry(aCurve);
  PlaceBalls(aCurve);
  Draw(aCurve);
  CheckSaveRoundTrip(sFolder, anInput);
  return 0;
}
