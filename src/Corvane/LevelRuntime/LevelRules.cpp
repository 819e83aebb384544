// The small rules and queries the board, the curves, the frog and the bosses ask of a level.
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Level::AddTorch(int x, int y, int theWidth, int theHeight) {
  Torch aTorch;
  aTorch.mX = x;
  aTorch.mY = y;
  aTorch.mWidth = theWidth;
  aTorch.mHeight = theHeight;
  mTorches.push_back(aTorch);
}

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
