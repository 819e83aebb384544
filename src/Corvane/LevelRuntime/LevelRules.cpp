// The small rules and queries the board, the curves, the frog and the bosses ask of a level.
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Level::SkipInitialPathHilite() {}

bool Level::DoingInitialPathHilite() { return false; }

void Level::SwitchToSecondaryBoss() {}

void Level::SetupMenuButtonImages(ButtonWidget*) {}

bool Level::CompactCurves() { return false; }

bool Level::CanCompactCurves() { return true; }

void Level::SetupHiddenHoles() {}

void Level::TemporarilySpeedUpCurves(float, int) {}

int Level::GetFrogReloadType() { return -1; }

bool Level::CanRotateFrog() { return true; }

}  // namespace Fayn
