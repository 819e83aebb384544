// One update of a level's chains, the game's hot path: four curves in the stand-in shapes, 75 cruising
// balls on each, every step of the tick live; then the same with a shot merging every 20 updates, its
// matches exploding and the chains pulled back (reported for information). Measured against the plainest code
// doing the same work: the same 300 balls as plain records on the same points, each with its clock and
// animation cel stepped, the rearmost of each chain driven and the rest pushed one radius pair ahead and
// placed by interpolation, taking the point's turn and tunnel flag as ours do, and turning towards the
// point's turn one step an update as ours do (at once after a leap). Both chains are put back
// every kRestoreEvery updates (untimed), so they never reach their holes.
#include <benchmark/benchmark.h>

#include "ChainBenchLevel.h"

#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "FaynAppFramework/Foundation/FaynVector.h"

#include <cmath>
#include <cstdint>
#include <vector>

namespace {

using BenchSupport::ChainLevel;
using BenchSupport::kBallsPerCurve;
using BenchSupport::kCurves;
using BenchSupport::kSpeed;
using BenchSupport::RunRestoring;

// The anchor: each chain an array of plain balls over a copy of the curve's points.
struct PlainBall {
  float mWayPoint;
  float mX;
  float mY;
  float mRotation;
  float mDestRotation;
  float mRotationStep;  // 0 while not turning
  int32_t mUpdateCount;
  int32_t mCel;
  bool mTouching;
  bool mInTunnel;
};

// The cels of a ball's animation strip the anchor steps through.
constexpr int32_t kPlainCels = 30;

struct PlainChain {
  std::vector<Fayn::FaynVector2> mPoints;
  std::vector<float> mRotations;  // each point's turn
  std::vector<bool> mTunnels;     // each point's tunnel flag
  std::vector<PlainBall> mBalls;
  float mStart = 0;

  void PlaceBall(PlainBall& b) const {
    const int aLast = static_cast<int>(mPoints.size()) - 1;
    int i = static_cast<int>(b.mWayPoint);
    i = i < 0 ? 0 : (i >= aLast ? aLast - 1 : i);
    const float f = b.mWayPoint - static_cast<float>(i);
    const float x = mPoints[size_t(i)].x + (mPoints[size_t(i) + 1].x - mPoints[size_t(i)].x) * f;
    const float y = mPoints[size_t(i)].y + (mPoints[size_t(i) + 1].y - mPoints[size_t(i)].y) * f;
    const bool isLeap = std::fabs(x - b.mX) + std::fabs(y - b.mY) > 10.0f;
    b.mX = x;
    b.mY = y;
    Turn(b, mRotations[size_t(i)], isLeap);
    b.mInTunnel = mTunnels[size_t(i)];
  }
  static void Turn(PlainBall& b, float theAngle, bool isLeap) {
    if (isLeap) {
      b.mRotation = theAngle;
      return;
    }
    if (std::fabs(theAngle - b.mRotation) <= 0.001f) return;
    while (std::fabs(theAngle - b.mRotation) > 3.14159f)
      theAngle += theAngle > b.mRotation ? -6.28318f : 6.28318f;
    b.mDestRotation = theAngle;
    b.mRotationStep = theAngle < b.mRotation ? -0.10471967f : 0.10471967f;
  }
  static void StepTurn(PlainBall& b) {
    if (b.mRotationStep == 0) return;
    b.mRotation += b.mRotationStep;
    if ((b.mRotationStep > 0 && b.mRotation > b.mDestRotation) ||
        (b.mRotationStep < 0 && b.mRotation < b.mDestRotation)) {
      b.mRotation = b.mDestRotation;
      b.mRotationStep = 0;
    }
  }
  void Reset(float theReach) {
    for (size_t k = 0; k < mBalls.size(); ++k) {
      mBalls[k].mWayPoint = mStart + theReach * static_cast<float>(k);
      mBalls[k].mRotationStep = 0;
      PlaceBall(mBalls[k]);
    }
  }
  void Tick(float theSpeed, float theReach) {
    for (PlainBall& b : mBalls) {
      if (++b.mUpdateCount % 6 == 0) b.mCel = (b.mCel + 1) % kPlainCels;
      StepTurn(b);
    }
    mBalls[0].mWayPoint += theSpeed;
    PlaceBall(mBalls[0]);
    for (size_t k = 0; k + 1 < mBalls.size(); ++k) {
      if (mBalls[k].mWayPoint > mBalls[k + 1].mWayPoint - theReach) {
        mBalls[k + 1].mWayPoint = mBalls[k].mWayPoint + theReach;
        PlaceBall(mBalls[k + 1]);
        mBalls[k].mTouching = true;
      }
    }
  }
};

// Runs the level's ticks, theShotEvery updates apart a shot first (0: none), putting the chains back
// every kRestoreEvery updates untimed; the balls left go to the counters.
void RunTicks(benchmark::State& state, ChainLevel& theLevel, int theShotEvery) {
  int aShots = 0;
  RunRestoring(
      state,
      [&](int n) {
        if (theShotEvery > 0 && n % theShotEvery == 0) theLevel.Shoot(aShots++ % kCurves);
        theLevel.Tick();
      },
      [&] { theLevel.Place(); });
  int aBalls = 0;
  for (int i = 0; i < kCurves; ++i)
    aBalls += static_cast<int>(theLevel.mLevel->mCurveMgr[i]->mBallList.size());
  state.counters["balls"] = aBalls;
  if (theShotEvery > 0) {
    state.counters["shots"] = aShots;
    state.counters["taken"] = theLevel.mShotsTaken;
  }
}

void BM_ChainTickCruising(benchmark::State& state) {
  ChainLevel aLevel;
  RunTicks(state, aLevel, 0);
}
BENCHMARK(BM_ChainTickCruising)->Unit(benchmark::kMicrosecond);

constexpr int kShotEvery = 20;

void BM_ChainTickWithShots(benchmark::State& state) {
  ChainLevel aLevel;
  aLevel.mPaired = true;
  aLevel.Place();
  RunTicks(state, aLevel, kShotEvery);
}
BENCHMARK(BM_ChainTickWithShots)->Unit(benchmark::kMicrosecond);

void BM_ChainTickPlainArrayAnchor(benchmark::State& state) {
  ChainLevel aLevel;  // for the same points
  const float aReach = static_cast<float>(2 * Fayn::GetDefaultBallRadius());
  std::vector<PlainChain> aChains(kCurves);
  for (int i = 0; i < kCurves; ++i) {
    const Fayn::CurveMgr& c = *aLevel.mLevel->mCurveMgr[i];
    for (size_t k = 0; k < c.mWayPointMgr->mWayPoints.size(); ++k) {
      c.mWayPointMgr->CalcAvgRotationForPoint(int(k));
      const Fayn::WayPoint& p = c.mWayPointMgr->mWayPoints[k];
      aChains[size_t(i)].mPoints.push_back({p.mX, p.mY});
      aChains[size_t(i)].mRotations.push_back(p.mAvgRotation);
      aChains[size_t(i)].mTunnels.push_back(p.mInTunnel);
    }
    aChains[size_t(i)].mBalls.resize(kBallsPerCurve, PlainBall{});
    aChains[size_t(i)].mStart = c.mBallList.front()->GetWayPoint();
    aChains[size_t(i)].Reset(aReach);
  }
  RunRestoring(
      state,
      [&](int) {
        for (PlainChain& aChain : aChains) aChain.Tick(kSpeed, aReach);
        benchmark::ClobberMemory();
      },
      [&] {
        for (PlainChain& aChain : aChains) aChain.Reset(aReach);
      });
}
BENCHMARK(BM_ChainTickPlainArrayAnchor)->Unit(benchmark::kMicrosecond);

}  // namespace
