// The level the chain benchmarks run: four curves in the stand-in shapes written to a temporary data
// folder, on a board of the game application, 75 cruising balls placed touching on each, fed no more.
// Header-only, shared by the benchmark programs of this folder, with their timed loop.
#pragma once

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

namespace BenchSupport {

constexpr int kCurves = 4;
constexpr int kBallsPerCurve = 75;
constexpr int kRestoreEvery = 400;
constexpr float kSpeed = 0.5f;
// Shapes long enough for 75 touching balls (2550 points) with room to move.
const char* const kShapes[kCurves] = {"long", "spiral", "long", "spiral"};

// The level of four curves (of theShapes) on a board of the game application, the chains placed touching
// from just past the entry tunnel, cruising, fed no more.
class ChainLevel {
 public:
  explicit ChainLevel(const char* const (&theShapes)[kCurves] = kShapes) {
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
      aRecipe.mShape = theShapes[i];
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
  std::unique_ptr<Fayn::GameApp> mApp;
  Fayn::Board* mBoard;  // the application's
};

// The timed loop of the chain benchmarks: theStep(n) once an iteration, n counting from 0 since the last
// restore, and theRestore() untimed every kRestoreEvery iterations.
template <typename Step, typename Restore>
void RunRestoring(benchmark::State& state, Step theStep, Restore theRestore) {
  int n = 0;
  for (auto _ : state) {
    theStep(n);
    if (++n == kRestoreEvery) {
      state.PauseTiming();
      theRestore();
      n = 0;
      state.ResumeTiming();
    }
  }
}

}  // namespace BenchSupport
