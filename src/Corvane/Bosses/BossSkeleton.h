// The boss of the third zone. It opens its jaw, lifts a shrunken head out of its mouth and throws it; the
// heads trail a plume and burst over the frog. It sends groups of mini skeletons across the playfield,
// some carrying a power orb that gives the frog a cannon shot when broken, and a cannon ball hurts it more.
#pragma once

#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Bosses/MiniSkeleton.h"

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace PIL {
class System;
}

namespace Fayn {

// The head images a shot may show, by its mUserInt2.
extern Image* gHeadImages[2];

class BossSkeleton : public BossShoot {
 public:
  enum AnimState : int32_t { kIdle = 0, kThrowing = 1, kHitReaction = 2 };
  // Shot stages in mUserInt1.
  enum HeadStage : int32_t { kHeadWaiting = 0, kHeadHeld = 1, kHeadThrown = 2 };
  // The most mini skeletons one group makes.
  static constexpr int kMaxGroup = 100;
  // The most a saved game may hold.
  static constexpr int kMaxSavedSkeletons = 100000;

  // Each trail and the id of the shot it follows; -1 once that shot is gone.
  std::vector<std::pair<std::unique_ptr<PIL::System>, int32_t>> mShotTrails;
  std::vector<int32_t> mHeadBursts;  // the cel of each burst over the frog
  std::vector<std::unique_ptr<Skeleton>> mSkeletons;
  int32_t mAnimState = kIdle;
  int32_t mAnimCel = 0;  // of the throw art (idle, throwing) or the hit art
  int32_t mJawCel = 0;   // 0 closed
  int32_t mAnimCounter = 0;
  float mThrowLift = 0;                      // how far the held head has risen out of the mouth
  float mHitFlash = 0;                       // alpha of the white flash after a cannon hit
  int32_t mWpnHPDec = 5;                     // health a cannon ball takes
  bool mSpawnPowerupWhilePoweredUp = false;  // a loaded cannon ball does not keep orbs from a group
  int32_t mChanceToSpawnPowerup = 4;         // percent per mini skeleton
  // The mini-skeleton emitter: skeletons per group (-1 counts as 1), the wait between the skeletons of a
  // group and between groups, their velocity and start.
  int32_t mNumPerGroup = 0;
  int32_t mGroupDelay = 0;
  int32_t mDelayAfterEmit = 0;
  int32_t mEmitTimer = 0;
  float mEmitVX = 0.0f;
  float mEmitVY = 0.0f;
  float mEmitX;  // -200 in low-resolution art units
  float mEmitY = 0.0f;

 public:
  explicit BossSkeleton(Level* theLevel = nullptr);
  // The definition's settings; a definition has no trails or skeletons.
  BossSkeleton(const BossSkeleton& theOther);
  BossSkeleton& operator=(const BossSkeleton&) = delete;
  ~BossSkeleton() override;

  bool DoHit(Bullet* theBullet, bool isProxBomb) override;
  void Init(Level* theLevel) override;
  void Update(float theFrac) override;
  void SyncState(DataSync& theSync) override;
  bool Collides(Bullet* theBullet) override;
  Boss* Instantiate() override { return CopyForPlay(*this); }

  void DrawBossSpecificArt(Graphics* g) override;
  bool PreBulletUpdate(BossBullet& theBullet, int theIndex) override;
  TRect<int> GetBulletRect(BossBullet& theBullet) const override;
  bool CanFire() override { return mAnimState != kHitReaction; }
  void BulletHitPlayer(BossBullet& theBullet) override;
  void BossBulletDestroyed(BossBullet* theBullet) override;
  virtual void DrawBullets(Graphics* g);

  // The image again in white, additively, at the flash's alpha (3D only); cel -1 the whole image.
  void DrawHit(Graphics* g, Image* theImage, int x, int y, int theCel);
  void AddParticleSystem(BossBullet& theBullet);

 protected:
  void UpdateTrails();
  void UpdateSkeletons();
  void EmitGroup();
  void UpdateHeadBursts();
  void UpdateAnimation();
  void ReleaseHead();
  void FreePowerOrb(Skeleton& theSkeleton);
  bool IsPaused() const;
};

}  // namespace Fayn
