// The danger music: the level song speeds up while a chain nears its hole.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::UpdateTrackBPM(int, int) {}

}  // namespace Fayn
