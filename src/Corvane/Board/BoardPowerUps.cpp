// The frog's power-ups and afflictions on the board.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::DoAccuracy(bool) {}

void Board::SetSuckMode(bool) {}

}  // namespace Fayn
