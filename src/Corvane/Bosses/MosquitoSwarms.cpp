// The mosquito's shots: each volley shot carries a swarm of small mosquitoes that swing out from its centre
// and back, and hits the frog by rectangle overlap.
#include "Corvane/Bosses/BossMosquito.h"

#include "Corvane/App/GameApp.h"
#include "Corvane/Chains/Gun.h"
#include "Corvane/Levels/LevelMgr.h"
#include "Corvane/Resources/ResourceTable.h"

#include "BorlLib/MathUtils.h"
#include "FaynAppFramework/Foundation/MTRand.h"

namespace Fayn {

namespace {

// A new circling speed, either way round.
float NewAngleSpeed() {
  const float aSpeed = BorlLib::FloatRange(0.07f, 0.1f);
  return Rand() % 2 == 0 ? aSpeed : -aSpeed;
}

}  // namespace

MosquitoBall* BossMosquito::MakeMosquitoBall() {
  Image* const kBugs[] = {IMAGE_BOSS_MOSQUITO_BUG1, IMAGE_BOSS_MOSQUITO_BUG2, IMAGE_BOSS_MOSQUITO_BUG3};
  auto* aSwarm = new MosquitoBall();
  aSwarm->mMosquitoes.resize(kSwarmSize);
  for (Mosquito& m : aSwarm->mMosquitoes) {
    m.mImage = kBugs[Rand() % 3];
    m.mRadius = BorlLib::FloatRange(MIN_RADIUS, MAX_RADIUS);
    m.mAngle = BorlLib::FloatRange(0, 6.28318f);
    m.mAngleSpeed = NewAngleSpeed();
    m.mRadiusSpeed = BorlLib::FloatRange(0.4f, 0.8f);
  }
  return aSwarm;
}

BossBullet BossMosquito::CreateBossBullet() {
  BossBullet aShot;
  aShot.mUserPtr = MakeMosquitoBall();
  return aShot;
}

void BossMosquito::BossBulletDestroyed(BossBullet* theBullet) {
  delete static_cast<MosquitoBall*>(theBullet->mUserPtr);
  theBullet->mUserPtr = nullptr;
}

void BossMosquito::BulletHitPlayer(BossBullet& theBullet) {
  BossShoot::BulletHitPlayer(theBullet);
  const LevelMgr* aRules = gApp != nullptr ? gApp->GetLevelMgr() : nullptr;
  if (aRules == nullptr || aRules->mBossesCanAttackAffectedFrog) return;
  // The rest of the volley has not left the boss yet: it goes without ever flying.
  for (BossBullet& aShot : mBullets)
    if (aShot.mFireDelay > 0) aShot.mDead = true;
}

TRect<int> BossMosquito::GetBulletRect(BossBullet& theBullet) const {
  return TRect<int>(int(theBullet.mX - 10), int(theBullet.mY - 10), 20, 20);
}

TRect<int> BossMosquito::GetFrogRect() const {
  const Gun* aFrog = Frog();
  if (aFrog == nullptr) return BossShoot::GetFrogRect();
  return TRect<int>(aFrog->GetCenterX() - aFrog->GetWidth() / 2 + 32,
                    aFrog->GetCenterY() - aFrog->GetHeight() / 2 + 12, 78, 110);
}

// Waiting shots' swarms move too, unseen inside the boss.
void BossMosquito::UpdateSwarms() {
  for (BossBullet& aShot : mBullets) {
    auto* aSwarm = static_cast<MosquitoBall*>(aShot.mUserPtr);
    if (aSwarm == nullptr) continue;
    for (Mosquito& m : aSwarm->mMosquitoes) {
      m.mRadius += m.mRadiusSpeed;
      if (m.mRadiusSpeed > 0 && m.mRadius >= MAX_RADIUS) {
        m.mRadius = MAX_RADIUS;
        m.mRadiusSpeed = -m.mRadiusSpeed;
      } else if (m.mRadiusSpeed < 0 && m.mRadius <= MIN_RADIUS) {
        m.mRadius = MIN_RADIUS;
        m.mAngleSpeed = NewAngleSpeed();
        m.mRadiusSpeed = BorlLib::FloatRange(0.4f, 0.8f);
      }
      m.mAngle += m.mAngleSpeed;
    }
  }
}

}  // namespace Fayn
