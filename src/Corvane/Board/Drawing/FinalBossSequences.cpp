// The final boss's sequences: the transition, fake credits, stone-head burst and dark frog.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::UpdateBoss6Transition() {}

void Board::UpdateBoss6FakeCredits() {}

void Board::UpdateBoss6StoneHeadBurst() {}

void Board::UpdateBoss6DarkFrog() {}

void Board::DrawBoss6FakeCredits(Graphics*) {}

void Board::DrawBoss6StoneHeadBurst(Graphics*) {}

void Board::DrawBoss6DarkFrog(Graphics*) {}

bool Board::MakeBoss6VolcanoMeltComp() { return false; }

}  // namespace Fayn
