#include "Corvane/App/GameApp.h"
#include "Corvane/Bosses/BossClasses.h"

namespace Fayn {

BossSkeleton::BossSkeleton(Level* theLevel) : BossShoot(theLevel) {
  mBossRadius = 58;
  mEmitX = gApp != nullptr ? gApp->ScaleNum(-200.0f) : -200.0f;
}

}  // namespace Fayn
