// The nine boss classes, each in a header of its own; the level reader includes them all through this one.
#pragma once

#include "Corvane/Bosses/BossDarkFrog.h"
#include "Corvane/Bosses/BossDoctor.h"
#include "Corvane/Bosses/BossLame.h"
#include "Corvane/Bosses/BossMosquito.h"
#include "Corvane/Bosses/BossShoot.h"
#include "Corvane/Bosses/BossSkeleton.h"
#include "Corvane/Bosses/BossSquid.h"
#include "Corvane/Bosses/BossStoneHead.h"
#include "Corvane/Bosses/BossTiger.h"
#include "Corvane/Bosses/BossVolcano.h"
