// The board's level-end bonuses.
#include "Corvane/Board/Board.h"

namespace Fayn {

int Board::GetAceTimeBonus() { return 0; }

int Board::GetPerfectBonus(int, int) { return 0; }

}  // namespace Fayn
