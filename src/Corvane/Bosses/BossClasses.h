// The nine boss classes. So far each sets its defaults and copies itself for play; the skeleton boss also
// carries the settings of its power-ups and of the mini skeletons it sends out. The tiger has its own files.
#pragma once

#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Bosses/BossTiger.h"

#include <cstdint>

namespace Fayn {

// The stone head's stretch when its death sequence has fully stretched it.
inline constexpr float MAX_STONE_HEAD_STRETCH = 1.001f;

class BossSkeleton : public BossShoot {
 public:
  int32_t mWpnHPDec = 5;  // health lost per cannon-ball hit
  bool mSpawnPowerupWhilePoweredUp = false;
  int32_t mChanceToSpawnPowerup = 4;  // percent
  // The mini-skeleton emitter.
  int32_t mNumPerGroup = 0;
  int32_t mGroupDelay = 0;
  int32_t mDelayAfterEmit = 0;
  float mEmitVX = 0.0f;
  float mEmitVY = 0.0f;
  float mEmitX;  // -200 in low-resolution art units
  float mEmitY = 0.0f;

 public:
  explicit BossSkeleton(Level* theLevel = nullptr);
  Boss* Instantiate() override { return CopyForPlay(*this); }
};

class BossDoctor : public BossShoot {
 public:
  explicit BossDoctor(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 85; }
  Boss* Instantiate() override { return CopyForPlay(*this); }
};

class BossSquid : public BossShoot {
 public:
  explicit BossSquid(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 70; }
  Boss* Instantiate() override { return CopyForPlay(*this); }
};

class BossMosquito : public BossShoot {
 public:
  explicit BossMosquito(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 50; }
  Boss* Instantiate() override { return CopyForPlay(*this); }
};

class BossStoneHead : public BossShoot {
 public:
  float mStretch = 0.0f;  // how far the head has stretched open in its death sequence

  explicit BossStoneHead(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 70; }
  Boss* Instantiate() override { return CopyForPlay(*this); }
  // One step of the death sequence; true once fully stretched. Until the head's own sequence comes it
  // stretches fully at once.
  bool UpdateDeathSequence() {
    mStretch = MAX_STONE_HEAD_STRETCH;
    return true;
  }
  // The rocks the head throws off as it bursts.
  void DoDeathRockExplosionThing() {}
};

class BossLame : public BossShoot {
 public:
  explicit BossLame(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 70; }
  Boss* Instantiate() override { return CopyForPlay(*this); }
};

class BossVolcano : public BossShoot {
 public:
  explicit BossVolcano(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 70; }
  Boss* Instantiate() override { return CopyForPlay(*this); }
};

class BossDarkFrog : public BossShoot {
 public:
  explicit BossDarkFrog(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 55; }
  Boss* Instantiate() override { return CopyForPlay(*this); }
};

}  // namespace Fayn
