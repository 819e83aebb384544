#include "Corvane/Chains/Gun.h"

#include "Corvane/Board/Board.h"
#include "Corvane/Effects/Bubble.h"
#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

Gun::Gun(Board* theBoard) : mBoard(theBoard) {}

Gun::~Gun() { ClearBubbles(); }

void Gun::AddBubble(Bubble* theBubble) {
  if (theBubble == nullptr) return;
  const Level* aLevel = mBoard != nullptr ? mBoard->mLevel : nullptr;
  const bool aLevelAllows = aLevel == nullptr || aLevel->mBoss == nullptr || aLevel->mZone == 5;
  if (mBoard == nullptr || !aLevelAllows || mBoard->DoingLevelTransition() || mBoard->GetGameState() != 1) {
    delete theBubble;
    return;
  }
  mBubbles.push_back(theBubble);
}

void Gun::ClearBubbles() {
  for (Bubble* aBubble : mBubbles) delete aBubble;
  mBubbles.clear();
}

bool Gun::CanSpawnPowerUp(PowerType theType) const {
  switch (theType) {
    case PowerType_TriShot:
      return !CannonMode();
    case PowerType_Lightning:
      return !LightningMode();
    case PowerType_Laser:
      return !LaserMode();
    default:
      return true;
  }
}

}  // namespace Fayn
