// The volcano, the final zone's second form: a devil's head in a bowl of boiling lava with flapping hands
// and beating wings. Its fireballs leave its mouth upwards, wait above the screen, drop onto the frog's
// column and burst at the frog's height; only the burst hurts. It is the stone head's level's secondary
// boss and is held while the stone head breaks apart around it.
#pragma once

#include "Corvane/Bosses/BossShoot.h"

#include <cstdint>

namespace Fayn {

class PIEffect;

class BossVolcano : public BossShoot {
 public:
  // The projectile's states in the bullet's mUserInt1.
  enum ShotState : int32_t { kWaiting = 0, kFlying = 1, kExploding = 2 };
  static constexpr int HAND_CELS[4] = {1, 2, 3, 0};
  static constexpr int WING_CELS[4] = {1, 2, 1, 0};
  static constexpr int HIT_TIMES[4] = {8, 8, 8, 15};

  PIEffect* mBoilingHeadEffect = nullptr;  // the application's shared instance; never deleted here
  int32_t mWingFrame = 0;
  int32_t mLeftHandFrame = 0;
  int32_t mRightHandFrame = 2;
  int32_t mJawBounces = 0;
  int32_t mHitCel = -1;  // the hit animation's cel; -1 none
  float mJawOffset = 0.0f;
  float mJawVelocity = 0.0f;
  bool mHandsFlapping = false;
  bool mHeld = false;  // the stone head is still breaking apart around it: it only counts its updates

 public:
  explicit BossVolcano(Level* theLevel = nullptr);
  BossVolcano(const BossVolcano&) = default;
  BossVolcano& operator=(const BossVolcano&) = default;
  ~BossVolcano() override;

  bool DoHit(Bullet* theBullet, bool isProxBomb) override;
  void Init(Level* theLevel) override;
  void Update(float theFrac) override;
  void SyncState(DataSync& theSync) override;
  Boss* Instantiate() override;
  void DrawBossSpecificArt(Graphics* g) override;
  void DidFire() override;
  TRect<int> GetBulletRect(BossBullet& theBullet) const override;
  void BulletHitPlayer(BossBullet& theBullet) override;
  BossBullet CreateBossBullet() override;
  void BossBulletDestroyed(BossBullet* theBullet) override;
  bool CheckBulletHitPlayer(BossBullet& theBullet) override;

  static PIEffect* EffectOf(const BossBullet& theBullet) {
    return static_cast<PIEffect*>(theBullet.mUserPtr);
  }
  // Gives a projectile's or explosion's effect back to the pool, deleting one the pool did not lend, and
  // clears the bullet's pointer so that nothing gives it back twice.
  static void ReleaseEffect(BossBullet& theBullet);

 private:
  void UpdateArt();
  void UpdateJaw();
  void UpdateProjectiles();
  void PlaceEffect(PIEffect* theEffect, float x, float y, bool isFlipped) const;
};

}  // namespace Fayn
