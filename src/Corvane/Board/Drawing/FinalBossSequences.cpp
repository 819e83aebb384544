// The final boss's sequences: the transition, fake credits, stone-head burst and dark frog.
#include "Corvane/Board/Board.h"

#include "Corvane/LevelRuntime/Level.h"

namespace Fayn {

void Board::UpdateBoss6Transition() {}

void Board::UpdateBoss6FakeCredits() {}

void Board::UpdateBoss6StoneHeadBurst() {}

void Board::UpdateBoss6DarkFrog() {}

void Board::DrawBoss6FakeCredits(Graphics*) {}

void Board::DrawBoss6StoneHeadBurst(Graphics*) {}

void Board::DrawBoss6DarkFrog(Graphics*) {}

bool Board::MakeBoss6VolcanoMeltComp() { return false; }

bool Board::MakeBoss6StoneBurstComp() { return false; }

void Board::UpdateVolcanoBossEssenceShit() {}

void Board::StartFinalBossSequence() {
  const int aSequence = mLevel != nullptr ? mLevel->mEndSequence : 0;
  SetGameState(aSequence == 2 ? 8 : aSequence == 3 ? 10 : 7);
}

int Board::GetDarkFrogLevelFadeInAlpha() const { return -1; }

}  // namespace Fayn
