// A boss's death: its explosion, texts, the frog's jump and the vortex.
#include "Corvane/Board/Board.h"

#include "Corvane/Chains/Gun.h"

namespace Fayn {

void Board::UpdateBossDeath() {}

void Board::DrawVortex(Graphics*, bool) {}

void Board::BossDied() {}

void Board::UpdateVortex(bool) {}

void Board::ShakeScreen(int theTime, int theAmountX, int theAmountY) {
  mShakeTime = theTime;
  mShakeAmountX = theAmountX;
  mShakeAmountY = theAmountY;
}

// The frog slows while the vortex opens around the dark frog.
void Board::InitVortex() {
  if (mGun != nullptr) mGun->SetSlowTimer(300);
  mVortexOpening = true;
  mVortexAlpha = 0;
  mVortexRadius = 0;
  mVortexAngle = mGun != nullptr ? mGun->GetAngle() : 0;
  mVortexScale = 1.0f;
  mVortexGrowing = true;
  gNeedsVortexSound = true;
}

}  // namespace Fayn
