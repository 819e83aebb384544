// The board's frame: what it draws in each game state.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::Draw(Graphics*) {}

}  // namespace Fayn
