// The final-boss level's scripted scene: the opening in which the cloaked boss lands and throws its eggs at
// the torches, and the closing in which the dais sinks, the frog leaves and the boss shows itself.
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Level::InitFinalBossLevel() {}

void Level::UpdateFinalBossScene() {}

}  // namespace Fayn
