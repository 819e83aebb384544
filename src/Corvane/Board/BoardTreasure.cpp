// The treasure: the fruit that appears at the level's treasure points and the shots that hit it.
#include "Corvane/Board/Board.h"

namespace Fayn {

// The hit's points, burst and sound come with the treasure.
void Board::DoHitTreasure() {}

}  // namespace Fayn
