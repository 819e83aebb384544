#include "Corvane/Map/LevelTransition.h"

namespace Fayn {

bool LevelTransition::UpdateSmokeParticle(LTSmokeParticle*) { return true; }

void LevelTransition::DrawSmokeParticle(Graphics*, const LTSmokeParticle&) {}

}  // namespace Fayn
