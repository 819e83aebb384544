// The treasure: a fruit that shows up at one of the level's spots, bobs, and bursts when shot.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::UpdateTreasure() {}

void Board::UpdateTreasureAnim() {}

void Board::DoHitTreasure() {}

}  // namespace Fayn
