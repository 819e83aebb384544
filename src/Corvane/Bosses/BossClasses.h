// The nine boss classes. So far most set their defaults and copy themselves for play; the tiger, the
// doctor and the skeleton have headers of their own.
#pragma once

#include "Corvane/Bosses/BossDoctor.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Bosses/BossTiger.h"
#include "Corvane/Bosses/BossSkeleton.h"
#include "Corvane/Bosses/BossSquid.h"

#include <cstdint>

namespace Fayn {

// The stone head's stretch when its death sequence has fully stretched it.
inline constexpr float MAX_STONE_HEAD_STRETCH = 1.001f;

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
