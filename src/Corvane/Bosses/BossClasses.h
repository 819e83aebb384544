// The nine boss classes. So far most set their defaults and copy themselves for play; the tiger, the
// doctor and the skeleton have headers of their own.
#pragma once

#include "Corvane/Bosses/BossDoctor.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Bosses/BossTiger.h"
#include "Corvane/Bosses/BossSkeleton.h"
#include "Corvane/Bosses/BossStoneHead.h"
#include "Corvane/Bosses/BossVolcano.h"

#include <cstdint>

namespace Fayn {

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

class BossLame : public BossShoot {
 public:
  explicit BossLame(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 70; }
  Boss* Instantiate() override { return CopyForPlay(*this); }
};

class BossDarkFrog : public BossShoot {
 public:
  explicit BossDarkFrog(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 55; }
  Boss* Instantiate() override { return CopyForPlay(*this); }
};

}  // namespace Fayn
