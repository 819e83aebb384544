// The final-boss scene's pictures: the dais and its rocks, the cloaked boss and its eggs, the frog on the
// dais, the torch taunt and the closing figures and texts.
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Level::DrawDaisRocks(Graphics*) {}

void Level::DrawFinalBossScene(Graphics*) {}

void Level::DrawFinalBossToplevel(Graphics*) {}

}  // namespace Fayn
