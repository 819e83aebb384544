// The mosquito, zone 4's boss. Ordinary balls do not hurt it: with its level's NormalPassUnder set a ball
// that touches it is swallowed, chewed and spat out as rock crumbs while it taunts the player that something
// more explosive is needed; only proximity bombs take its health. Each of its shots is a cloud of small
// mosquitoes that plagues the frog it reaches.
#pragma once

#include "Corvane/Bosses/BossShoot.h"

#include <cstdint>
#include <vector>

namespace Fayn {

class Image;
class PIEffect;

// One crumb of chewed ball falling from the mouth and fading.
struct RockParticle {
  float mAlpha = 0;
  int32_t mCel = 0;
  float mX = 0;
  float mY = 0;
  float mVX = 0;
  float mVY = 0;

  void SyncState(DataSync& theSync);
};

// One small mosquito of a shot's swarm, circling the swarm's centre.
struct Mosquito {
  float mRadius = 0;
  float mRadiusSpeed = 0;   // change of mRadius per update
  float mAngle = 0;         // radians
  float mAngleSpeed = 0;    // change of mAngle per update
  Image* mImage = nullptr;  // not owned
};

// The swarm of one shot, hung on the shot's mUserPtr and owned by the mosquito.
struct MosquitoBall {
  std::vector<Mosquito> mMosquitoes;
};

// The swarm's mosquitoes swing between these distances from its centre.
inline constexpr float MIN_RADIUS = 1.0f;
inline constexpr float MAX_RADIUS = 20.0f;

class BossMosquito : public BossShoot {
 public:
  static constexpr int kSwarmSize = 30;
  static constexpr int kCrumbsPerRound = 10;

  int32_t mBallsEaten = 0;        // balls eaten in the current streak
  int32_t mEatenResetTimer = -1;  // updates until the streak ends
  int32_t mHitFaceTimer = 0;      // updates the hit face stays up after a bomb hit
  int32_t mThrowFaceTimer = 0;    // updates the throwing pose stays up after a volley
  int32_t mBlinkCel = 0;          // 0 wide, 1 half, 2 closed
  bool mBlinking = false;
  bool mBlinkClosing = true;
  bool mChewing = false;
  int32_t mChewCel = -1;
  int32_t mChewLoops = 0;    // chewing rounds done for the current ball
  int32_t mEatenColor = -1;  // colour of the ball flying into the mouth; -1 none
  int32_t mEatenSteps = 0;   // updates that flight takes
  int32_t mEatenCel = 0;     // the ball's cel as it was last drawn
  float mEatenScale = 1.0f;
  float mEatenX = 0;
  float mEatenY = 0;
  float mEatenVX = 0;
  float mEatenVY = 0;
  std::vector<RockParticle> mRocks;
  PIEffect* mFlySwarm = nullptr;  // the application's shared "FlySwarm"; not owned
  bool mFlySwarmActive = false;

 public:
  explicit BossMosquito(Level* theLevel = nullptr);
  // A copy gets swarms of its own for the shots it copies.
  BossMosquito(const BossMosquito& theOther);
  BossMosquito& operator=(const BossMosquito& theOther);
  ~BossMosquito() override;

  bool DoHit(Bullet* theBullet, bool isProxBomb) override;
  void BallEaten(Bullet* theBall) override;
  void Init(Level* theLevel) override;
  void Update(float theFrac) override;
  void SyncState(DataSync& theSync) override;
  Boss* Instantiate() override;
  void DrawBossSpecificArt(Graphics* g) override;
  void DidFire() override;
  TRect<int> GetBulletRect(BossBullet& theBullet) const override;
  TRect<int> GetFrogRect() const override;
  void BulletHitPlayer(BossBullet& theBullet) override;
  BossBullet CreateBossBullet() override;
  void BossBulletDestroyed(BossBullet* theBullet) override;
  void AppliedSlowTimer() override;

  // A new swarm of kSwarmSize mosquitoes; the caller owns it.
  static MosquitoBall* MakeMosquitoBall();

 private:
  void FreeSwarms();
  void UpdateFlySwarm();
  void UpdateChewing();
  void UpdateRocks();
  void UpdateEatenBall();
  void UpdateSwarms();
  void UpdateBlink();
  void SpitRocks();
  void DrawSwarms(Graphics* g);
  void DrawEatenBall(Graphics* g);
  void DrawRocks(Graphics* g);
};

}  // namespace Fayn
