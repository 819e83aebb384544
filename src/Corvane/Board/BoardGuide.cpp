// The aim guides: where the frog's line of fire meets a ball or a wall.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::UpdateGuide(bool) {}

}  // namespace Fayn
