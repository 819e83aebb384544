// The colours of the frog's two balls: drawn from the colours still on the board.
#include "Corvane/Board/Board.h"

namespace Fayn {

int Board::GetGoodBallColor() { return -1; }

void Board::CheckReload() {}

void Board::ResetBallColorMap() {}

}  // namespace Fayn
