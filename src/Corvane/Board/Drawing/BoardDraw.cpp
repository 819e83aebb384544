// The board's frame: what it draws in each game state.
#include "Corvane/Board/Board.h"

namespace Fayn {

void Board::Draw(Graphics*) {}

// The copy of the front buffer comes with the board's drawing.
void Board::GetScreenCapture() {}

}  // namespace Fayn
