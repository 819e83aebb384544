// The nine boss classes. So far each sets its defaults and copies itself for play; the skeleton boss also
// carries the settings of its power-ups and of the mini skeletons it sends out.
#pragma once

#include "Corvane/Bosses/BossShoot.h"

#include <cstdint>

namespace Fayn {

class BossTiger : public BossShoot {
 public:
  explicit BossTiger(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 100; }
  Boss* Instantiate() override { return new BossTiger(*this); }
};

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
  Boss* Instantiate() override { return new BossSkeleton(*this); }
};

class BossDoctor : public BossShoot {
 public:
  explicit BossDoctor(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 85; }
  Boss* Instantiate() override { return new BossDoctor(*this); }
};

class BossSquid : public BossShoot {
 public:
  explicit BossSquid(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 70; }
  Boss* Instantiate() override { return new BossSquid(*this); }
};

class BossMosquito : public BossShoot {
 public:
  explicit BossMosquito(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 50; }
  Boss* Instantiate() override { return new BossMosquito(*this); }
};

class BossStoneHead : public BossShoot {
 public:
  explicit BossStoneHead(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 70; }
  Boss* Instantiate() override { return new BossStoneHead(*this); }
};

class BossLame : public BossShoot {
 public:
  explicit BossLame(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 70; }
  Boss* Instantiate() override { return new BossLame(*this); }
};

class BossVolcano : public BossShoot {
 public:
  explicit BossVolcano(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 70; }
  Boss* Instantiate() override { return new BossVolcano(*this); }
};

class BossDarkFrog : public BossShoot {
 public:
  explicit BossDarkFrog(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 55; }
  Boss* Instantiate() override { return new BossDarkFrog(*this); }
};

}  // namespace Fayn
