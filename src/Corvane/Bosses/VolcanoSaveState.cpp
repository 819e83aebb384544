// The volcano's share of a saved game, after the shooting boss's: its animation state and every
// fireball's effect, a projectile's or an explosion's. Loading treats the record as hostile.
#include "Corvane/Bosses/BossVolcano.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Bosses/BossSyncChecks.h"
#include "Corvane/LevelRuntime/EffectState.h"

#include "OmbLib/DataReaderException.h"
#include "OmbLib/DataSync.h"

namespace Fayn {

void BossVolcano::SyncState(DataSync& theSync) {
  const bool isReading = theSync.GetReader() != nullptr;
  // The shots are replaced: their effects go back first.
  if (isReading) {
    for (BossBullet& aShot : mBullets) ReleaseEffect(aShot);
  }
  BossShoot::SyncState(theSync);
  if (isReading) {
    for (BossBullet& aShot : mBullets) {
      aShot.mUserPtr = nullptr;
      if (aShot.mUserInt1 < kWaiting || aShot.mUserInt1 > kExploding)
        throw DataReaderException("Bad saved volcano shot state");
    }
  }
  SyncInRange(theSync, mWingFrame, 0, 3, "Bad saved volcano value");
  SyncInRange(theSync, mLeftHandFrame, 0, 3, "Bad saved volcano value");
  SyncInRange(theSync, mRightHandFrame, 0, 3, "Bad saved volcano value");
  // The jaw counts its first bounce only (the second ends the chatter): a larger count would overflow.
  SyncInRange(theSync, mJawBounces, 0, 1, "Bad saved volcano value");
  SyncInRange(theSync, mHitCel, -1, 1000, "Bad saved volcano value");
  SyncBossFloat(theSync, mJawOffset, "Bad saved volcano value");
  SyncBossFloat(theSync, mJawVelocity, "Bad saved volcano value");
  theSync.SyncBool(mHandsFlapping);
  for (BossBullet& aShot : mBullets) {
    bool isExploding = aShot.mUserInt1 == kExploding;
    theSync.SyncBool(isExploding);
    // The flag names the shot's effect, which the shot's state already says: a record where they differ
    // is damaged, and would be saved again unlike itself.
    if (isReading && isExploding != (aShot.mUserInt1 == kExploding))
      throw DataReaderException("Bad saved volcano shot state");
    if (isReading && gApp != nullptr)
      aShot.mUserPtr = gApp->GetPIEffect(isExploding ? "Devil Explosion" : "Devil Projectile", true);
    // A missing effect still consumes its record.
    if (isReading)
      DeserializePIEffect(EffectOf(aShot), theSync);
    else
      SerializePIEffect(EffectOf(aShot), theSync);
  }
}

}  // namespace Fayn
