// What the curves ask of the level about power-ups.
#include "Corvane/LevelRuntime/Level.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Board/Board.h"
#include "Corvane/Bosses/Boss.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Chains/CurveMgr.h"
#include "Corvane/Levels/LevelMgr.h"

namespace Fayn {

namespace {
// The bar's full value.
constexpr float kBarFull = 295.0f;
}  // namespace

// The cast of a null mBoss gives null as well, so a level without a boss and one whose boss is of
// another kind both answer 0.
int Level::GetBossBombDelay() const {
  const auto* aShooter = dynamic_cast<const BossShoot*>(mBoss);
  return aShooter != nullptr ? aShooter->mBombDelay : 0;
}

void Level::DeactivateLightningEffects() {
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr) mCurveMgr[i]->ElectrifyBalls(-1, false);
  }
}

bool Level::HasPowerup(PowerType theType) {
  for (int i = 0; i < mNumCurves && i < kMaxCurves; ++i) {
    if (mCurveMgr[i] != nullptr && mCurveMgr[i]->HasPowerup(theType)) return true;
  }
  return false;
}

// The boss judges the hit itself, and a blast it does not count as a hit is not passed on to it.
void Level::ProximityBombActivated(float x, float y, int theRadius) {
  if (mBoss != nullptr && mBoss->IsHitByExplosion(x, y, theRadius))
    mBoss->ProximityBombActivated(x, y, theRadius);
}

// The bar's share is compared as a float: with mPowerIncAtVimuPct at 0.5, a bar value of 147 gives
// 0.498 and no increase, while 148 gives 0.502 and the full mPowerInc.
float Level::GetPowerIncPct() const {
  if (mIronFrog || (mBoard != nullptr && mBoard->GauntletMode())) return 0;
  LevelMgr* aMgr = mApp != nullptr ? mApp->GetLevelMgr() : nullptr;
  if (aMgr == nullptr) return 0;
  return float(mBarValue) / kBarFull >= aMgr->mPowerIncAtVimuPct ? aMgr->mPowerInc : 0.0f;
}

}  // namespace Fayn
