// The nine boss classes. So far the squid sets its defaults and copies itself for play; every other boss
// has a header of its own.
#pragma once

#include "Corvane/Bosses/BossDarkFrog.h"
#include "Corvane/Bosses/BossDoctor.h"
#include "Corvane/Bosses/BossLame.h"
#include "Corvane/Bosses/BossMosquito.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Bosses/BossSkeleton.h"
#include "Corvane/Bosses/BossStoneHead.h"
#include "Corvane/Bosses/BossTiger.h"
#include "Corvane/Bosses/BossVolcano.h"

#include <cstdint>

namespace Fayn {

class BossSquid : public BossShoot {
 public:
  explicit BossSquid(Level* theLevel = nullptr) : BossShoot(theLevel) { mBossRadius = 70; }
  Boss* Instantiate() override { return CopyForPlay(*this); }
};

}  // namespace Fayn
