// The adventure statistics screen shown between two levels.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::DrawStatsScreen(Graphics*) {}

}  // namespace Fayn
