// One update of a level's chains, the game's hot path: four curves in the stand-in shapes, 75 cruising
// balls on each, every step of the tick live; then the same with a shot merging every 20 updates, its
// matches exploding and the chains pulled back (reported for information). Measured against the plainest code
// doing the same work: the same 300 balls as plain records on the same points, the rearmost of each chain
// driven and the rest pushed one radius pair ahead and placed by interpolation. Both chains are put back
// every kRestoreEvery updates (untimed), so they never reach their holes.
#include <benchmark/benchmark.h>

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/Bullet.h"
#include "Corvane/Chains/CurveDesc.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/WayPointMgr.h"
#include "Corvane/LevelRuntime/GameHelpers.h"
#include "Corvane/LevelRuntime/Level.h"
#include "Module/HostGlue.h"
#include "StandinCurves.h"

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kCurves = 4;
constexpr int kBallsPerCurve = 75;
constexpr int kRestoreEvery = 400;
constexpr float kSpeed = 0.5f;
// Shapes long enough for 75 touching balls (2550 points) with room to move.
const char* const kShapes[kCurves] = {"long", "spiral", "long", "spiral"};

// The level of four curves on a board of the game application, the chains placed touching from just
// past the entry tunnel, cruising, fed no more.
class ChainLevel {
 public:
  ChainLevel() {
    namespace fs = std::filesystem;
    mFolder = fs::temp_directory_path() / ("pellacord-chaintick-" + std::to_string(::getpid()));
    setenv("PELLACORD_DATA", mFolder.string().c_str(), 1);
    Halvorn::ResetResourceFolderCache();
    mApp = std::make_unique<Fayn::GameApp>();
    mBoard = new Fayn::Board(mApp.get(), -1);
    mApp->mBoard = mBoard;
    mBoard->mBarTargetScore = INT32_MAX;
    mLevel = new Fayn::Level();
    mLevel->mId = "bench";
    mLevel->mBoard = mBoard;
    mBoard->mLevel = mLevel;
    for (int i = 0; i < kCurves; ++i) {
      Standin::CurveRecipe aRecipe;
      aRecipe.mShape = kShapes[i];
      aRecipe.mTuning.mSpeed = kSpeed;
      aRecipe.mTuning.mOverallPowerupChance = 0;
      const std::string aName = "curve" + std::to_string(i);
      Standin::WriteCurve(aRecipe, (mFolder / "levels" / "bench" / (aName + ".dat")).string());
      auto* aCurve = new Fayn::CurveMgr(mBoard, i);
      aCurve->mLevel = mLevel;
      aCurve->SetPath(aName);
      mLevel->mCurveMgr[i] = aCurve;
      mLevel->mNumCurves = i + 1;
      aCurve->LoadCurve(Fayn::MirrorType_None);
      aCurve->Reset();
      aCurve->StartLevel(false);
    }
    Place();
  }
  ~ChainLevel() {
    mApp.reset();
    std::error_code anError;
    std::filesystem::remove_all(mFolder, anError);
  }

  // Back to the starting chains.
  void Place() {
    const float aRadius = static_cast<float>(Fayn::GetDefaultBallRadius());
    for (int i = 0; i < kCurves; ++i) {
      Fayn::CurveMgr& c = *mLevel->mCurveMgr[i];
      c.DeleteBalls();
      const float aRear = static_cast<float>(c.mCurveDesc->mTunnelExitPoint) + 2 * aRadius;
      for (int k = 0; k < kBallsPerCurve; ++k) {
        auto* aBall = new Fayn::Ball();
        // Paired colours let every shot complete a set of three.
        aBall->SetColorType(mPaired ? (k / 2) % 4 : k % 4);
        aBall->InsertInList(&c.mBallList, c.mBallList.end(), &c);
        c.mWayPointMgr->SetWayPoint(aBall, aRear + 2 * aRadius * static_cast<float>(k), false);
        aBall->SetCollidesWithNext(k + 1 < kBallsPerCurve);
      }
      c.mStopAddingBalls = true;
      c.mCruisingSpeed = true;
      c.mCurSpeed = kSpeed;
      c.mPushFrontPoint = static_cast<int>(c.mBallList.back()->GetWayPoint());
    }
    mBoard->mStateCount = 0;
  }

  void Tick() {
    for (int i = 0; i < kCurves; ++i) mLevel->mCurveMgr[i]->UpdatePlaying();
    ++mBoard->mStateCount;
    ++mBoard->mUpdateCount;
  }

  // A shot of the colour of a ball in the middle of curve theCurve's chain lands on it; the chain takes
  // it over, or it is deleted.
  void Shoot(int theCurve) {
    Fayn::CurveMgr& c = *mLevel->mCurveMgr[theCurve];
    if (c.mBallList.size() < 3) return;
    Fayn::Ball* aTarget = *std::next(c.mBallList.begin(), std::ptrdiff_t(c.mBallList.size() / 2));
    auto* aShot = new Fayn::Bullet();
    aShot->SetColorType(aTarget->GetColorType());
    aShot->SetPos(aTarget->GetX() + 4, aTarget->GetY() + 4);
    aShot->SetVelocity(-1, -1);
    if (c.CheckCollision(aShot)) {
      ++mShotsTaken;
    } else {
      delete aShot;
    }
  }

  Fayn::Level* mLevel;
  std::filesystem::path mFolder;
  bool mPaired = false;
  int mShotsTaken = 0;

 private:
  std::unique_ptr<Fayn::GameApp> mApp;
  Fayn::Board* mBoard;
};

// The anchor: each chain an array of plain balls over a copy of the curve's points.
struct PlainBall {
  float mWayPoint;
  float mX;
  float mY;
  bool mTouching;
};

struct PlainChain {
  std::vector<Fayn::FaynVector2> mPoints;
  std::vector<PlainBall> mBalls;
  float mStart = 0;

  void PlaceBall(PlainBall& b) const {
    const int aLast = static_cast<int>(mPoints.size()) - 1;
    int i = static_cast<int>(b.mWayPoint);
    i = i < 0 ? 0 : (i >= aLast ? aLast - 1 : i);
    const float f = b.mWayPoint - static_cast<float>(i);
    b.mX = mPoints[size_t(i)].x + (mPoints[size_t(i) + 1].x - mPoints[size_t(i)].x) * f;
    b.mY = mPoints[size_t(i)].y + (mPoints[size_t(i) + 1].y - mPoints[size_t(i)].y) * f;
  }
  void Reset(float theReach) {
    for (size_t k = 0; k < mBalls.size(); ++k) {
      mBalls[k].mWayPoint = mStart + theReach * static_cast<float>(k);
      PlaceBall(mBalls[k]);
    }
  }
  void Tick(float theSpeed, float theReach) {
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
  int n = 0;
  int aShots = 0;
  for (auto _ : state) {
    if (theShotEvery > 0 && n % theShotEvery == 0) theLevel.Shoot(aShots++ % kCurves);
    theLevel.Tick();
    if (++n == kRestoreEvery) {
      state.PauseTiming();
      theLevel.Place();
      n = 0;
      state.ResumeTiming();
    }
  }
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
    for (const Fayn::WayPoint& p : c.mWayPointMgr->mWayPoints)
      aChains[size_t(i)].mPoints.push_back({p.mX, p.mY});
    aChains[size_t(i)].mBalls.resize(kBallsPerCurve);
    aChains[size_t(i)].mStart = c.mBallList.front()->GetWayPoint();
    aChains[size_t(i)].Reset(aReach);
  }
  int n = 0;
  for (auto _ : state) {
    for (PlainChain& aChain : aChains) aChain.Tick(kSpeed, aReach);
    benchmark::ClobberMemory();
    if (++n == kRestoreEvery) {
      state.PauseTiming();
      for (PlainChain& aChain : aChains) aChain.Reset(aReach);
      n = 0;
      state.ResumeTiming();
    }
  }
}
BENCHMARK(BM_ChainTickPlainArrayAnchor)->Unit(benchmark::kMicrosecond);

}  // namespace
