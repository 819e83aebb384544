// The iron-frog win screen and the challenge multiplier gauge above the frog.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::DrawIronFrogWin(Graphics*) {}

void Board::DrawGauntletWidget(Graphics*) {}

}  // namespace Fayn
