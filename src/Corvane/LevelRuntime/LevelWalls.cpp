// A level's walls at run time: shots against them, and broken walls coming back.
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

bool Level::CollidedWithWall(Bullet*) { return false; }

void Level::ReactivateWalls(int) {}

}  // namespace Fayn
