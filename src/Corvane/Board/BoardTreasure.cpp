// The treasure: a fruit that shows up at one of the level's spots and is collected by shots and powers.
#include "Corvane/Board/Board.h"

namespace Fayn {

bool Board::LazerHitTreasure(const FaynVector3&, const FaynVector3&, float&) { return false; }

}  // namespace Fayn
