// The frog's power-ups and afflictions on the board.
#include "Corvane/Board/Board.h"

#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

// The frog's side of each power comes with the frog's powers.
void Board::ActivatePower(Ball* theBall) {
  mActivatedPowerBalls.push_back(theBall);
  if (mLevel == nullptr) return;
  for (int i = 0; i < mLevel->mNumCurves && i < Level::kMaxCurves; ++i) {
    if (mLevel->mCurveMgr[i] != nullptr) mLevel->mCurveMgr[i]->ActivatePower(theBall);
  }
}

void Board::ActivatePower(PowerType, int, int, int) {}

void Board::DoAccuracy(bool) {}

void Board::SetHallucinateTimer(int theUpdates) {
  if (theUpdates == 0) {
    mHallucinateTimer = 0;
  } else if (mHallucinateTimer == 0) {
    mHallucinateTimer = theUpdates;
  }
}

// The bonus-ball effect comes with the gameplay effects.
void Board::MultiplierBallAdded(Ball* theBall) { mMultiplierBalls.push_back(theBall); }

void Board::GauntletMultiplierEnded() { ++mNumMultipliersEnded; }

void Board::SetSuckMode(bool) {}

void Board::UpdateSuckMode() {}

void Board::DestroyAllBalls() {}

void Board::AddProxBombExplosion(float x, float y) { mProxBombExplosions.emplace_back(x, y); }

}  // namespace Fayn
