// The mosquito's share of a saved game, after the shooting boss's: the chewing, the ball flying into the
// mouth, the plague swarm's effect and the rock crumbs. The streak, the faces and the blink start afresh, and
// the shots' swarms are made anew. Loading treats the record as hostile: the eaten colour picks a ball
// picture and the positions become pixel coordinates, so each is checked before it is used.
#include "Corvane/Bosses/BossMosquito.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Bosses/BossSyncChecks.h"
#include "Corvane/LevelRuntime/EffectState.h"

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

#include <vector>

namespace Fayn {

namespace {

constexpr int32_t kMaxSavedMosquitoCount = 1000000;

const char* const kBadMosquito = "Bad saved mosquito value";

}  // namespace

void RockParticle::SyncState(DataSync& theSync) {
  SyncInRange(theSync, mCel, 0, kMaxSavedMosquitoCount, "Bad saved mosquito count");
  SyncBossFloats(theSync, {&mAlpha, &mX, &mY, &mVX, &mVY}, kBadMosquito);
}

void BossMosquito::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;
  // The loaded shots replace these and their swarms would be lost with them.
  if (isReading) FreeSwarms();
  BossShoot::SyncState(theSync);
  if (isReading)
    for (BossBullet& aShot : mBullets) aShot.mUserPtr = MakeMosquitoBall();
  theSync.SyncBool(mChewing);
  SyncInRange(theSync, mChewCel, -1, kMaxSavedMosquitoCount, "Bad saved mosquito count");
  SyncInRange(theSync, mChewLoops, 0, kMaxSavedMosquitoCount, "Bad saved mosquito count");
  // The colour picks one of the six ball pictures by id.
  SyncInRange(theSync, mEatenColor, -1, 5, "Bad saved eaten ball colour");
  SyncInRange(theSync, mEatenSteps, 0, kMaxSavedMosquitoCount, "Bad saved mosquito count");
  SyncInRange(theSync, mEatenCel, 0, kMaxSavedMosquitoCount, "Bad saved mosquito count");
  SyncBossFloats(theSync, {&mEatenScale, &mEatenX, &mEatenY, &mEatenVX, &mEatenVY}, kBadMosquito);
  theSync.SyncBool(mFlySwarmActive);
  if (!isReading) {
    SerializePIEffect(mFlySwarm, theSync);
    WriteSavedCount(theSync, mRocks.size());
    for (RockParticle& aRock : mRocks) aRock.SyncState(theSync);
    return;
  }
  if (mFlySwarm == nullptr && gApp != nullptr) mFlySwarm = gApp->GetPIEffect("FlySwarm", false);
  DeserializePIEffect(mFlySwarm, theSync);
  // Read aside: a failure leaves the crumbs as they were.
  std::vector<RockParticle> aRocks(size_t(ReadSavedCount(theSync)));
  for (RockParticle& aRock : aRocks) aRock.SyncState(theSync);
  mRocks.swap(aRocks);
}

}  // namespace Fayn
