#include "Corvane/Effects/DeathSkull.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Chains/Gun.h"
#include "OmbLib/DataSync.h"

namespace Fayn {

void DeathSkull::Init(float theAngle, float theHoleX, float theHoleY, float, float) {
  mAngle = theAngle;
  mHoleX = theHoleX;
  mHoleY = theHoleY;
  mFrogX = mFrogY = -1;
  mJawWait = 0;
  mUpdateCnt = 0;
  mDone = false;
  // The new frog comes back facing as the old one did.
  Board* aBoard = gApp != nullptr ? gApp->GetBoard() : nullptr;
  Gun* aGun = aBoard != nullptr ? aBoard->GetGun() : nullptr;
  mFrogAngle = aGun != nullptr ? aGun->GetAngle() : 0.0f;
}

void DeathSkull::Update() {
  if (mDone) return;
  if (++mUpdateCnt >= kUpdates) mDone = true;
}

void DeathSkull::SyncState(DataSync& theSync) {
  theSync.SyncFloat(mAngle);
  theSync.SyncFloat(mHoleX);
  theSync.SyncFloat(mHoleY);
  theSync.SyncFloat(mFrogAngle);
  theSync.SyncFloat(mJawWait);
  theSync.SyncLong(mFrogX);
  theSync.SyncLong(mFrogY);
  theSync.SyncLong(mUpdateCnt);
  theSync.SyncBool(mDone);
}

}  // namespace Fayn
