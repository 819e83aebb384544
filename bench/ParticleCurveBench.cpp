// The particle curves on their per-update paths, each against an anchor doing the same work in the same run:
// every live particle reads several over-life curves at its own life fraction (the curve's sampled table
// against a flat 256-float table read with one interpolation), and every emitter reads its timeline curves
// at slowly advancing times (the curve's search along its Bezier against a plain bisection on the same
// cubic to the same tolerance).
#include <benchmark/benchmark.h>

#include "FaynAppFramework/Particles/PIValue.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace {

using Fayn::PIValue;
using Fayn::TPoint;

// Life fractions in [0, 1) in no order, as particles of different ages read them.
std::vector<float> LifeFractions() {
  std::vector<float> aFractions(1000);
  uint32_t aState = 12345;
  for (float& aFraction : aFractions) {
    aState = aState * 1664525u + 1013904223u;
    aFraction = float(aState >> 8) / float(1u << 24);
  }
  return aFractions;
}

// Keys with tangents: the Bezier through (time, value) with the given control points.
PIValue CurveWithTangents(const std::vector<TPoint<double>>& thePoints,
                          const std::vector<TPoint<double>>& theControls) {
  PIValue aCurve;
  std::vector<float> aTimes;
  for (const TPoint<double>& aPoint : thePoints) {
    aCurve.mValuePointVector.push_back({float(aPoint.mX), float(aPoint.mY)});
    aTimes.push_back(float(aPoint.mX));
  }
  aCurve.mBezier.Init(thePoints.data(), theControls.data(), aTimes.data(), int(thePoints.size()));
  return aCurve;
}

// A size over life: grows fast, holds, fades.
const std::vector<TPoint<double>> kOverLifePoints = {{0, 0.2}, {0.3, 1.0}, {1, 0}};
const std::vector<TPoint<double>> kOverLifeControls = {{0.1, 0.6}, {0.2, 1.0}, {0.5, 1.0}, {0.8, 0.3}};

// One update's reads: every particle of a thousand reads the curve at its own life fraction.
void BM_OverLifeCurve(benchmark::State& theState) {
  PIValue aCurve = CurveWithTangents(kOverLifePoints, kOverLifeControls);
  const std::vector<float> aFractions = LifeFractions();
  for (auto _ : theState) {
    for (float aFraction : aFractions) benchmark::DoNotOptimize(aCurve.GetValueAt(aFraction));
  }
  theState.SetItemsProcessed(theState.iterations() * int64_t(aFractions.size()));
}
BENCHMARK(BM_OverLifeCurve);

// The anchor: the same 256 sampled values in a flat record with the span's ends and end values, read at the
// same place of the same span with one interpolation.
struct FlatTable {
  float mTable[256];
  float mFirst;
  float mLast;
  float mFirstValue;
  float mLastValue;
};

void BM_OverLifeFlatTableAnchor(benchmark::State& theState) {
  PIValue aCurve = CurveWithTangents(kOverLifePoints, kOverLifeControls);
  aCurve.QuantizeCurve();
  FlatTable aFlat{};
  std::copy(aCurve.mQuantTable.begin(), aCurve.mQuantTable.end(), aFlat.mTable);
  aFlat.mFirst = aCurve.mValuePointVector.front().mTime;
  aFlat.mLast = aCurve.mValuePointVector.back().mTime;
  aFlat.mFirstValue = aCurve.mValuePointVector.front().mValue;
  aFlat.mLastValue = aCurve.mValuePointVector.back().mValue;
  // Read from memory at every query, as the curve's span is, not folded in as 0 to 1.
  const FlatTable* aRecord = &aFlat;
  benchmark::DoNotOptimize(aRecord);
  const std::vector<float> aFractions = LifeFractions();
  for (auto _ : theState) {
    for (float aFraction : aFractions) {
      const FlatTable& r = *aRecord;
      const float aPos = 0.5f + 255 * (aFraction - r.mFirst) / (r.mLast - r.mFirst);
      float aValue;
      if (aPos <= 0) {
        aValue = r.mFirstValue;
      } else if (aPos >= 255) {
        aValue = r.mLastValue;
      } else {
        const int k = int(aPos);
        const float f = aPos - float(k);
        aValue = r.mTable[k] * (1 - f) + r.mTable[k + 1] * f;
      }
      benchmark::DoNotOptimize(aValue);
    }
  }
  theState.SetItemsProcessed(theState.iterations() * int64_t(aFractions.size()));
}
BENCHMARK(BM_OverLifeFlatTableAnchor);

// An emission rate over 300 frames whose time does not run evenly with the Bezier's parameter.
const std::vector<TPoint<double>> kTimelinePoints = {{0, 10}, {120, 60}, {300, 5}};
const std::vector<TPoint<double>> kTimelineControls = {{60, 10}, {70, 60}, {200, 60}, {250, 5}};
// A tenth of a frame a query: a 30 frames a second effect read at ten emitter passes a frame.
const float kTimeStep = 0.1f;

void BM_TimelineCurve(benchmark::State& theState) {
  PIValue aCurve = CurveWithTangents(kTimelinePoints, kTimelineControls);
  float t = 1;
  for (auto _ : theState) {
    benchmark::DoNotOptimize(aCurve.GetValueAt(t));
    t += kTimeStep;
    if (t >= 299) t = 1;
  }
}
BENCHMARK(BM_TimelineCurve);

// The anchor: the same cubic segments evaluated directly, bisected from the whole span at every query to the
// same tolerance.
struct PlainCubicCurve {
  double mTimes[3];
  TPoint<double> mPoints[3];
  TPoint<double> mControls[4];

  TPoint<double> At(float u) const {
    const int s = u < mTimes[1] ? 0 : 1;
    const double f = (u - mTimes[s]) / (mTimes[s + 1] - mTimes[s]);
    const double g = 1 - f;
    const TPoint<double>& p0 = mPoints[s];
    const TPoint<double>& c0 = mControls[2 * s];
    const TPoint<double>& c1 = mControls[2 * s + 1];
    const TPoint<double>& p1 = mPoints[s + 1];
    return p0 * (g * g * g) + c0 * (3 * g * g * f) + c1 * (3 * g * f * f) + p1 * (f * f * f);
  }
};

void BM_TimelineBisectionAnchor(benchmark::State& theState) {
  PlainCubicCurve aCurve{};
  for (int i = 0; i < 3; ++i) {
    aCurve.mTimes[i] = kTimelinePoints[size_t(i)].mX;
    aCurve.mPoints[i] = kTimelinePoints[size_t(i)];
  }
  for (int i = 0; i < 4; ++i) aCurve.mControls[i] = kTimelineControls[size_t(i)];
  const float aFirst = 0;
  const float aLast = 300;
  const float aTolerance = std::min(0.1f, (aLast - aFirst) / 1000);
  float t = 1;
  for (auto _ : theState) {
    float aLo = aFirst;
    float aHi = aLast;
    TPoint<double> aPoint;
    for (int n = 0; n < 1000; ++n) {
      const float u = aLo + (aHi - aLo) / 2;
      aPoint = aCurve.At(u);
      const float aDiff = float(aPoint.mX - double(t));
      if (aDiff <= aTolerance && aDiff >= -aTolerance) break;
      if (aDiff < 0)
        aLo = u;
      else
        aHi = u;
    }
    benchmark::DoNotOptimize(float(aPoint.mY));
    t += kTimeStep;
    if (t >= 299) t = 1;
  }
}
BENCHMARK(BM_TimelineBisectionAnchor);

}  // namespace
