// Costs of the per-frame numeric paths: drawn-curve lookups, the lazy transform's recorded path against
// full matrices, and the random generators.
#include <benchmark/benchmark.h>

#include "BorlLib/QRand.h"
#include "FaynAppFramework/Foundation/Bezier.h"
#include "FaynAppFramework/Foundation/CurvedVal.h"
#include "FaynAppFramework/Foundation/MTRand.h"
#include "FaynAppFramework/Foundation/Transform.h"

namespace {

// A drawn curve costs one table lookup with interpolation once it is cached.
void BM_CurvedValTableLookup(benchmark::State& state) {
  Fayn::CurvedVal v;
  v.SetCurve("a0,1,0.01,#   L#      T~");
  double in = 0;
  for (auto _ : state) {
    in += 0.0001;
    if (in > 1) in = 0;
    benchmark::DoNotOptimize(v.GetOutVal(in));
  }
}
BENCHMARK(BM_CurvedValTableLookup);

// Parsing and sampling happen once per distinct point text; repeated strings only hit the cache.
void BM_CurvedValSetCachedCurve(benchmark::State& state) {
  Fayn::CurvedVal v;
  for (auto _ : state) {
    v.SetCurve("b+0,1,0.005,1,####   L####      T~P##");
    benchmark::DoNotOptimize(v.mCurveCacheRecord);
  }
}
BENCHMARK(BM_CurvedValSetCachedCurve);

// Translate-rotate-translate about a centre stays as recorded numbers.
void BM_TransformRecordedPath(benchmark::State& state) {
  for (auto _ : state) {
    Fayn::Transform t;
    t.Translate(-16, -16);
    t.RotateRad(0.3f);
    t.Translate(100, 80);
    benchmark::DoNotOptimize(t.mRotation);
  }
}
BENCHMARK(BM_TransformRecordedPath);

void BM_TransformFullMatrix(benchmark::State& state) {
  for (auto _ : state) {
    Fayn::FaynTransform2D t;
    t.Translate(-16, -16).RotateRad(0.3f).Translate(100, 80);
    benchmark::DoNotOptimize(t.m[0][2]);
  }
}
BENCHMARK(BM_TransformFullMatrix);

void BM_BezierEvaluate(benchmark::State& state) {
  Fayn::TPoint<double> pts[] = {{0, 0}, {10, 20}, {30, -10}, {50, 5}, {60, 0}};
  float times[] = {0, 1, 2, 3, 4};
  Fayn::Bezier b;
  b.Init(pts, times, 5);
  float t = 0;
  for (auto _ : state) {
    t += 0.001f;
    if (t > 4) t = 0;
    benchmark::DoNotOptimize(b.Evaluate(t));
  }
}
BENCHMARK(BM_BezierEvaluate);

void BM_MTRandNext(benchmark::State& state) {
  Fayn::MTRand r(5489u);
  for (auto _ : state) benchmark::DoNotOptimize(r.Next());
}
BENCHMARK(BM_MTRandNext);

void BM_SharedRand(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Fayn::Rand());
}
BENCHMARK(BM_SharedRand);

void BM_QRandNext(benchmark::State& state) {
  BorlLib::QRand q(std::vector<float>{1, 1, 1, 1, 1, 1});
  for (auto _ : state) benchmark::DoNotOptimize(q.Next());
}
BENCHMARK(BM_QRandNext);

}  // namespace
