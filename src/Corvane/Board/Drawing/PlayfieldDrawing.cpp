// The playfield's drawing: the level background, its cached copy, tunnels and shots.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::MakeCachedBackground() {}

}  // namespace Fayn
