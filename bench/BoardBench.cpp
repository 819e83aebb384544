// One update of the playfield in play (game state 1): the frog, the shots in flight, four chains of 75
// balls (the chain benchmark's set-up), the end checks and the accuracy guide, all through Board::Update.
// The curves are four spirals around the frog in the middle of the screen, so its shots fly across the
// open centre before they reach a chain; it fires every kShotEvery updates, in turn at each chain, and
// its shots merge and clear sets. The anchor, in the same program, is the level's own chain tick on the
// same chains: what the board adds to it is the board's own cost. Both are put back every kRestoreEvery
// updates (untimed), so the chains never reach their holes.
#include <benchmark/benchmark.h>

#include "ChainBenchLevel.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Ball.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Chains/PowerType.h"
#include "Corvane/LevelRuntime/Level.h"

#include <cmath>
#include <iterator>

namespace {

using BenchSupport::ChainLevel;
using BenchSupport::kCurves;
using BenchSupport::RunRestoring;

constexpr int kShotEvery = 8;
const char* const kSpirals[kCurves] = {"spiral", "spiral", "spiral", "spiral"};

// The spirals with the frog in their middle, playing, accuracy on.
class PlayingBoard {
 public:
  PlayingBoard() : mLevel(kSpirals) {
    mLevel.mPaired = true;
    Fayn::Board& b = *mLevel.mBoard;
    // The playfield's size: shots leave it past its edges.
    b.Resize(0, 0, 800, 600);
    if (b.mGun == nullptr) b.mGun = new Fayn::Gun(&b);
    b.mGun->SetPos(400, 300);
    Restore();
  }

  void Restore() {
    Fayn::Board& b = *mLevel.mBoard;
    b.DeleteBullets();
    mLevel.Place();
    b.mGameState = 1;
    Load();
    b.DoAccuracy(true);
  }

  // The frog turns to the middle ball of the next chain and fires a ball of its colour.
  void Fire() {
    Fayn::Board& b = *mLevel.mBoard;
    Fayn::CurveMgr& c = *mLevel.mLevel->mCurveMgr[mNextCurve];
    mNextCurve = (mNextCurve + 1) % kCurves;
    if (c.mBallList.empty() || b.mGun->IsFiring()) return;
    const Fayn::Ball* aTarget = *std::next(c.mBallList.begin(), std::ptrdiff_t(c.mBallList.size() / 2));
    const float dx = aTarget->GetX() - float(b.mGun->GetCenterX());
    const float dy = aTarget->GetY() - float(b.mGun->GetCenterY());
    // Angle 0 faces down the screen.
    b.mGun->SetDestAngle(atan2f(dx, dy));
    b.mGun->SetAngleToDestAngle();
    Load();
    // Of the target's colour, so that the shot completes a set.
    b.mGun->SetBulletType(aTarget->GetColorType());
    if (b.mGun->StartFire()) ++mShots;
  }

  Fayn::Board& GetBoard() { return *mLevel.mBoard; }
  ChainLevel mLevel;
  int mShots = 0;

 private:
  // A loaded and a next ball whenever the frog lacks one.
  void Load() {
    Fayn::Gun& aGun = *mLevel.mBoard->mGun;
    while (aGun.NeedsReload()) aGun.Reload(mShots % 4, false, Fayn::PowerType_None);
  }

  int mNextCurve = 0;
};

void BM_BoardUpdatePlaying(benchmark::State& state) {
  PlayingBoard aPlaying;
  Fayn::Board& b = aPlaying.GetBoard();
  RunRestoring(
      state,
      [&](int n) {
        if (n % kShotEvery == 0) aPlaying.Fire();
        b.Update();
      },
      [&] { aPlaying.Restore(); });
  state.counters["shots"] = aPlaying.mShots;
  state.counters["cleared"] = b.mLevelStats.mNumBallsCleared;
  state.counters["guide on"] = b.mGuideOn;
}
BENCHMARK(BM_BoardUpdatePlaying)->Unit(benchmark::kMicrosecond);

// The anchor: the level's chain tick alone on the same chains.
void BM_ChainTickAnchor(benchmark::State& state) {
  ChainLevel aLevel(kSpirals);
  aLevel.mPaired = true;
  aLevel.Place();
  RunRestoring(
      state, [&](int) { aLevel.Tick(); }, [&] { aLevel.Place(); });
}
BENCHMARK(BM_ChainTickAnchor)->Unit(benchmark::kMicrosecond);

}  // namespace
