#include "Corvane/Board/Board.h"

#include "Corvane/Effects/PowerEffect.h"

namespace Fayn {

int32_t gScreenShakeX = 0;
int32_t gScreenShakeY = 0;

Board::Board(GameApp* theApp) : mApp(theApp) {}

Board::~Board() {
  for (PowerEffect* anEffect : mPowerEffects) delete anEffect;
  mPowerEffects.clear();
}

void Board::SetHallucinateTimer(int theUpdates) {
  if (theUpdates == 0) {
    mHallucinateTimer = 0;
  } else if (mHallucinateTimer == 0) {
    mHallucinateTimer = theUpdates;
  }
}

// The bonus-ball effects that would hear of it come with the gameplay effects.
void Board::BallDeleted(Ball*) {}

void Board::AddBallExplosionParticleEffect(Ball*, float, float) { ++mNumBallExplosions; }

void Board::AddProxBombExplosion(float x, float y) { mProxBombExplosions.emplace_back(x, y); }

void Board::AddPowerEffect(PowerEffect* theEffect) {
  if (theEffect != nullptr) mPowerEffects.push_back(theEffect);
}

}  // namespace Fayn
