// A level's play update and its firing rules, and the shots handed to its effects.
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Level::UpdatePlaying() {}

bool Level::CanFireBall() const { return true; }

void Level::SetFrog(Gun* theGun) { mGun = theGun; }

Ball* Level::GetBallAtXY(int, int) const { return nullptr; }

void Level::BulletFired(Bullet*) {}

void Level::BulletHit(Bullet*) {}

}  // namespace Fayn
