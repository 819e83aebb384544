// One update of a will-o'-wisp swarm of 15 critters over the chain benchmarks' level (four curves of over
// 2,000 points, 75 balls on each): each critter asks every curve for the first point near it, walking every
// point, and whether a ball covers it, then moves. Measured against the plainest code doing the same walk:
// the squared distance of every critter to every point of the four curves held in one flat array. The
// swarm's cost is also reported as its share of one 10 ms update. Repeated and reported by the fastest and
// median repetitions.
#include <benchmark/benchmark.h>

#include "ChainBenchLevel.h"
#include "Repeated.h"

#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/Effects/WillOWisp.h"
#include "Corvane/Resources/ResourceTable.h"
#include "FaynAppFramework/Images/Image.h"

#include <chrono>
#include <vector>

namespace {

using BenchSupport::ChainLevel;
using BenchSupport::kCurves;

constexpr int kCritters = 15;
constexpr float kNearSq = 1200;

struct Swarm {
  ChainLevel mLevel;
  Fayn::Image mGlow;
  Fayn::WillOWisp mWisps;

  Swarm() {
    mGlow.mWidth = 64;
    mGlow.mHeight = 16;
    mGlow.mColumns = 4;
    Fayn::IMAGE_FX_CRITTER_WISP_GLOW = &mGlow;
    mWisps.mMinCritters = kCritters;
    mWisps.mMaxCritters = kCritters + 1;
    mWisps.Init();
  }
  ~Swarm() { Fayn::IMAGE_FX_CRITTER_WISP_GLOW = nullptr; }
};

void BM_WispSwarmUpdate(benchmark::State& theState) {
  Swarm aSwarm;
  if (aSwarm.mWisps.mCritters.size() != size_t(kCritters)) theState.SkipWithError("no swarm");
  const auto aStart = std::chrono::steady_clock::now();
  for (auto _ : theState) {
    aSwarm.mWisps.Update();
    benchmark::ClobberMemory();
  }
  const double aSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - aStart).count();
  const double aPerUpdate = theState.iterations() > 0 ? aSeconds / double(theState.iterations()) : 0;
  theState.counters["share_of_10ms_pct"] = aPerUpdate / 0.010 * 100;
}
REPEATED_BENCHMARK(BM_WispSwarmUpdate);

void BM_FlatSquaredDistances(benchmark::State& theState) {
  Swarm aSwarm;
  std::vector<float> aXs;
  std::vector<float> aYs;
  for (int i = 0; i < kCurves; ++i) {
    for (const Fayn::WayPoint& aPoint : aSwarm.mLevel.mLevel->mCurveMgr[i]->mWayPointMgr->mWayPoints) {
      aXs.push_back(aPoint.mX);
      aYs.push_back(aPoint.mY);
    }
  }
  theState.counters["points"] = double(aXs.size());
  std::vector<Fayn::Critter> aCritters = aSwarm.mWisps.mCritters;
  for (auto _ : theState) {
    int aNear = 0;
    for (const Fayn::Critter& aCritter : aCritters) {
      for (size_t i = 0; i < aXs.size(); ++i) {
        const float dx = aXs[i] - aCritter.mX;
        const float dy = aYs[i] - aCritter.mY;
        aNear += dx * dx + dy * dy < kNearSq;
      }
    }
    benchmark::DoNotOptimize(aNear);
  }
}
REPEATED_BENCHMARK(BM_FlatSquaredDistances);

}  // namespace
