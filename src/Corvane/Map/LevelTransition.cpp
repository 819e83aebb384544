#include "Corvane/Map/LevelTransition.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Map/LTSmokeParticle.h"

namespace Fayn {

LevelTransition::LevelTransition(int theOwnerTag, bool theOwnerFlag)
    : mOwnerTag(theOwnerTag), mOwnerFlag(theOwnerFlag) {
  Board* aBoard = gApp != nullptr ? gApp->GetBoard() : nullptr;
  mGun = aBoard != nullptr ? aBoard->GetGun() : nullptr;
  Reset(true);
}

void LevelTransition::Reset(bool theJumpOut) {
  mJumpOut = theJumpOut;
  mState = 0;
  mDone = false;
  mCovered = false;
  mDrawFrog = true;
  mMuteClose = false;
}

bool LevelTransition::Update() {
  if (mDone) return false;
  // Covered and opened again at once: the owner swaps its scene on this update and the pass ends.
  mCovered = true;
  mState = 2;
  mDone = true;
  return true;
}

// Only placed so far; its drift, tint and fade come with the bamboo's smoke.
LTSmokeParticle LevelTransition::SpawnSmokeParticle(float x, float y, bool, bool) {
  LTSmokeParticle aParticle;
  aParticle.mX = x;
  aParticle.mY = y;
  return aParticle;
}

bool LevelTransition::UpdateSmokeParticle(LTSmokeParticle*) { return true; }

void LevelTransition::DrawSmokeParticle(Graphics*, const LTSmokeParticle&) {}

}  // namespace Fayn
