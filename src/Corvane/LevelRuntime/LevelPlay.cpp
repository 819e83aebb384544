// A level's play update and its firing rules.
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Level::UpdatePlaying() {}

bool Level::CanFireBall() const { return true; }

void Level::SetFrog(Gun* theGun) { mGun = theGun; }

Ball* Level::GetBallAtXY(int, int) const { return nullptr; }

}  // namespace Fayn
